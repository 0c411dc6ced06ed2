// The main window as a frame, a fresh notification per announcement, and the
// watch that wakes the game's wait when a reader starts listening.
#include "shell/accessibility.h"

#include "shell/event_source.h"
#include "shell/qt_text.h"
#include "shell/main_window.h"
#include "shell/platform.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLatin1StringView>

namespace shell {
namespace {

QAccessibleInterface* varnokt_accessible(const QString& key, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (key == QLatin1StringView(Notification::staticMetaObject.className()))
        return new QAccessibleWidget(w, QAccessible::Notification);
    // Qt gives a plain top-level widget the role of a client area (a filler);
    // to a screen reader the main window is a frame named by its title.
    if (key == QLatin1StringView("QWidget") && w->isWindow())
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

// The event the watch posts to itself to end the game's wait.
const QEvent::Type kWake = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

Notification::Notification(const QString& text, QWidget* main) : QWidget(main)
{
    setObjectName(QStringLiteral("notification"));
    // Outside the parent's rectangle: showing it repaints nothing.
    setGeometry(-1, -1, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
}

Announcer::Announcer(QWidget* main) : QObject(main), main_(main)
{
    setObjectName(QStringLiteral("announcer"));
}

void Announcer::announce(const QString& text)
{
    // A fresh object each time: renaming one would hand a reader that asks
    // late the newer text for both announcements.
    auto* n = new Notification(text, main_);
    n->show();
    told_.emplace_back(n);
    while (told_.size() > kKept) {
        delete told_.front();
        told_.pop_front();
    }
    platform::raise_announcement(n, text);
}

Notification* Announcer::latest() const
{
    return told_.empty() ? nullptr : told_.back().data();
}

ActivationWatch::ActivationWatch(QObject* parent) : QObject(parent)
{
    QAccessible::installActivationObserver(this);
}

ActivationWatch::~ActivationWatch()
{
    QAccessible::removeActivationObserver(this);
}

void ActivationWatch::accessibilityActiveChanged(bool active)
{
    if (!active || woken_)
        return;
    woken_ = true;
    // The wake: a posted event ends the game's wait, which then tells the
    // held lines once it is quiet again. Nothing is told from here, as the
    // bridge turns active before it can pass anything on; and on Windows this
    // runs inside a message sent to the window, which alone does not end
    // Qt's wait. The observer stays registered until the watch goes (Qt walks
    // its observers by index: one that left while called would skip the next).
    QCoreApplication::postEvent(this, new QEvent(kWake));
}

bool ActivationWatch::event(QEvent* e)
{
    if (e->type() == kWake)
        return true;  // its work was to end the wait
    return QObject::event(e);
}

void install_accessibility()
{
    QAccessible::installFactory(&varnokt_accessible);
}

AccessibilitySink::~AccessibilitySink()
{
    delete watch_;
}

void AccessibilitySink::tell(const Announcement& announcement)
{
    // Showing a widget sends it its pending move and resize, deliveries the
    // game would count; they are the announcer's, not the player's.
    EventSource::Mute mute(window_.events());
    if (const std::string text = announcement.lines_and_focus(); !text.empty()) {
        if (!announcer_)
            announcer_ = new Announcer(window_.widget());
        announcer_->announce(to_qstring(text));
    }
    // A caption is the control's own: told as its new name.
    if (QWidget* control = announcement.caption_id ? window_.control(announcement.caption_id) : nullptr)
        platform::raise_caption(control, to_qstring(announcement.caption));
}

void AccessibilitySink::wake_when_listening()
{
    if (!watch_)
        watch_ = new ActivationWatch(window_.widget());
}

void AccessibilitySink::stop_waking()
{
    delete watch_;
}

}  // namespace shell
