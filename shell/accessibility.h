// What a screen reader gets beyond Qt's own: the main window as a frame, and
// the narration told through the platform's accessibility bridge (AT-SPI on
// Linux, UI Automation on Windows) without the focus leaving the control the
// player is on.
#pragma once

#include "shell/narration/narrator.h"

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>

namespace shell {

class QtWindow;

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
// notification when it becomes showing.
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

// Wakes the game's wait once when Qt's accessibility turns active, so that
// held lines are told then to a reader that came late.
class ActivationWatch final : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit ActivationWatch(QObject* parent);
    ~ActivationWatch() override;

protected:
    bool event(QEvent* e) override;

private:
    void accessibilityActiveChanged(bool active) override;
    bool woken_ = false;
};

// The narration's way through Qt's accessibility bridge: it listens while an
// assistive technology is active, and nothing is made for one before.
class AccessibilitySink final : public NarrationSink {
public:
    explicit AccessibilitySink(QtWindow& window) : window_(window) {}
    ~AccessibilitySink() override;
    AccessibilitySink(const AccessibilitySink&) = delete;
    AccessibilitySink& operator=(const AccessibilitySink&) = delete;

    bool listening() const override { return listening_(); }
    void tell(const Announcement& announcement) override;
    void wake_when_listening() override;
    void stop_waking() override;

    // Whether a screen reader listens, asked before anything is prepared for
    // one. Tests stand in for one.
    void set_listening(std::function<bool()> f) { listening_ = std::move(f); }

private:
    QtWindow& window_;
    QPointer<Announcer> announcer_;  // made on the first announcement; owned by the main widget
    QPointer<ActivationWatch> watch_;  // while lines are held; owned by the main widget
    std::function<bool()> listening_ = [] { return QAccessible::isActive(); };
};

}  // namespace shell
