// What a screen reader gets beyond Qt's own: the main window as a frame, and
// an announcer that speaks the journal's new lines once the game has handled
// everything there is, without the focus leaving the control the player is on.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>

namespace shell {

// A 1x1 child of the main window outside its client area: never drawn, never
// focused, never clicked. Its accessible object is a notification named with
// one announcement's text, which it keeps: a screen reader that asks for the
// text after later announcements still reads this one's.
class Notification final : public QWidget {
    Q_OBJECT

public:
    Notification(const QString& text, QWidget* main);
};

// Makes a notification per announcement and shows it; a reader speaks a
// notification when it becomes showing. On Windows the same text also goes to
// UI Automation as a notification, raised only while a client listens there.
class Announcer final : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QWidget* main);
    void announce(const QString& text);
    // The newest notification, or nullptr before the first.
    Notification* latest() const;

    // How many of the latest stay, so that a reader behind by fewer
    // announcements still finds each one. A press makes one, a death two
    // (before its box and after it); a player is never eight behind.
    static constexpr std::size_t kKept = 8;

private:
    QWidget* main_;
    std::deque<QPointer<Notification>> told_;  // oldest first
};

// Teaches Qt's accessibility the two objects above. Idempotent.
void install_accessibility();

// Whether an assistive technology listens; nothing is prepared for one
// otherwise.
bool assistive_technology_active();

// Wakes the event loop once when Qt's accessibility turns active, so that
// the window tells then what a reader that came late has not heard. Nothing
// is told from the activation itself: a bridge turns active before it can
// pass anything on. On Windows it turns active inside a message sent to the
// window, and a sent message alone does not end Qt's wait there.
class ActivationWatch final : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit ActivationWatch(QObject* parent);
    ~ActivationWatch() override;

private:
    void accessibilityActiveChanged(bool active) override;
    bool woken_ = false;
};

// A journal line as it is spoken: a status line's 19-character timestamp,
// the same at every press, is left out; a raw line is spoken as it stands.
QString spoken_line(const QString& line);

// The lines the game put on top of the journal and nobody was told yet, top
// first, the way the journal reads.
class Unspoken {
public:
    void add_top_line(const QString& line) { lines_.prepend(spoken_line(line)); }
    bool empty() const { return lines_.isEmpty(); }
    // Everything not told yet, one line per line, and nothing again.
    QString take();

private:
    QStringList lines_;
};

}  // namespace shell
