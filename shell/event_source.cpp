// The event source: an application-wide filter turns the window system's
// deliveries into `other` events ahead of whatever the delivery itself raises,
// so a press always reaches the game after its mouse or key events.
#include "shell/event_source.h"

#include "game/controls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace shell {
namespace {

// The deliveries that count as `other`. Synthesised follow-ups (hover,
// shortcut override, show and hide of children) are left out: they only
// repeat a delivery already counted.
bool is_delivery(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ContextMenu:
    case QEvent::Paint:
    case QEvent::Timer:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Move:
    case QEvent::Expose:
        return true;
    default:
        return false;
    }
}

}  // namespace

EventSource::EventSource(QWidget* main, std::function<bool(int)> pressable)
    : main_(main), pressable_(std::move(pressable))
{
    QCoreApplication::instance()->installEventFilter(this);
}

EventSource::~EventSource()
{
    detach();
}

void EventSource::detach()
{
    if (detached_)
        return;
    detached_ = true;
    when_quiet_ = nullptr;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool EventSource::belongs_to_main(QObject* o) const
{
    // Up to the first window: a message box is a child object of the main
    // window but a window of its own, and its deliveries are not the game's.
    if (o->isWindowType())  // the main window's native side sees input first
        return main_ && o == main_->windowHandle();
    for (QObject* p = o; p; p = p->parent()) {
        if (p->isWidgetType() && static_cast<QWidget*>(p)->isWindow())
            return p == main_;
    }
    return false;
}

bool EventSource::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (main_ && !detached_) {
        if (t == QEvent::Show && watched == main_)
            queue({game::EventKind::Other, 0}, t, Sub::None);
        else if (is_delivery(t) && belongs_to_main(watched))
            queue({game::EventKind::Other, 0}, t, Sub::None);
    }
    return QObject::eventFilter(watched, event);
}

void EventSource::queue(game::WindowEvent event, QEvent::Type delivery, Sub sub)
{
    if (!detached_)
        queue_.raise(event, delivery, sub);
}

std::optional<game::WindowEvent> EventSource::take()
{
    return queue_.take(pressable_);
}

game::WindowEvent EventSource::wait_event()
{
    for (;;) {
        if (std::optional<game::WindowEvent> e = take())
            return *e;
        if (when_quiet_) {
            // What the window system holds already goes first (the same
            // deliveries, in the same order, as the wait below would take).
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (std::optional<game::WindowEvent> e = take())
                return *e;
            when_quiet_();
        }
        // Qt carries out a deleteLater() only when control comes back to the
        // event loop it was called from, and this loop, which processes
        // events by hand, is none: without this, what was deleteLater()'d
        // while the rules ran would never go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Sleeps in the window system's wait; nothing is polled.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

std::optional<game::WindowEvent> EventSource::poll_event()
{
    if (std::optional<game::WindowEvent> e = take())
        return e;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::optional<game::WindowEvent> e = take();
    if (!e && when_quiet_)
        when_quiet_();
    return e;
}

}  // namespace shell
