// Centring the main window: the centring rule, and the second centring once
// a window manager has put its frame around the window.
#include "shell/centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace shell {

QPoint centred_position(QSize outer, QRect screen)
{
    const int x = (screen.width() - std::min(outer.width(), screen.width())) / 2;
    const int y = (screen.height() - std::min(outer.height(), screen.height())) / 2;
    return screen.topLeft() + QPoint(x, y);
}

Centring::Centring(QWidget* window)
    : QObject(window)
    , window_(window)
{
    window->installEventFilter(this);
}

void Centring::centre()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window_->move(centred_position(window_->frameGeometry().size(), screen->geometry()));
}

void Centring::centre_once_framed()
{
    if (!frame_known_ && window_->isVisible()
        && window_->frameGeometry().size() != window_->size()) {
        frame_known_ = true;
        centre();
    }
}

bool Centring::eventFilter(QObject* watched, QEvent* e)
{
    // A window manager adds its frame only after mapping, and the first
    // centring could count only the client area: centre the frame once.
    if (watched == window_
        && (e->type() == QEvent::Move || e->type() == QEvent::Resize
            || e->type() == QEvent::WindowActivate))
        centre_once_framed();
    return false;
}

}  // namespace shell
