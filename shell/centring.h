// The main window opens centred on the primary screen, its frame included.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace shell {

// Where a window with this outer size goes on that screen: centred, and at
// the screen's edge on an axis where it is larger than the screen.
QPoint centred_position(QSize outer, QRect screen);

// Centres a top-level window when asked, and once more when its frame is
// first known. Lives as the window's child.
class Centring final : public QObject {
public:
    explicit Centring(QWidget* window);
    void centre();
    // Where the system draws the frame itself (Windows), it is known as soon
    // as the window is shown, active or not.
    void centre_once_framed();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* window_;
    bool frame_known_ = false;
};

}  // namespace shell
