// What a screen reader gets beyond Qt's own: the main window as a frame, and
// an announcer that speaks the journal's new lines after each handled event
// without the focus leaving the control the player is on.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace shell {

// A 1x1 child of the main window outside its client area: never drawn, never
// focused, never clicked. Its accessible object is a notification named with
// the text; a screen reader speaks it when it becomes showing.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* main);
    void announce(const QString& text);
};

// Teaches Qt's accessibility the two objects above. Idempotent.
void install_accessibility();

// Whether an assistive technology listens; nothing is prepared for one
// otherwise.
bool assistive_technology_active();

// A journal line as it is spoken: a status line's 19-character timestamp,
// the same at every press, is left out; a raw line is spoken as it stands.
QString spoken_line(const QString& line);

// The lines the game put on top of the journal since the last announcement,
// spoken top first, the way the journal reads.
class Unspoken {
public:
    void add_top_line(const QString& line) { lines_.prepend(spoken_line(line)); }
    bool empty() const { return lines_.isEmpty(); }
    QString take();

private:
    QStringList lines_;
};

}  // namespace shell
