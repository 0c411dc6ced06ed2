#include "shell/accessibility.h"

#include "journal/timestamp.h"

#include <QAccessible>
#include <QAccessibleWidget>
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
#ifdef Q_OS_WIN
    // Qt's UI Automation bridge passes on no show event, but turns a value
    // change carrying a string into a notification with that very text.
    QAccessibleValueChangeEvent event(n, text);
    QAccessible::updateAccessibility(&event);
#endif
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
    // Qt walks its observers by index: one that leaves while called makes
    // it skip the next, so this one leaves only when the call comes back.
    QMetaObject::invokeMethod(this, [this] { QAccessible::removeActivationObserver(this); },
                              Qt::QueuedConnection);
}

void install_accessibility()
{
    QAccessible::installFactory(&varnokt_accessible);
}

bool assistive_technology_active()
{
    return QAccessible::isActive();
}

QString spoken_line(const QString& line)
{
    return journal::strip_timestamp(line).toString();
}

QString Unspoken::take()
{
    const QString text = lines_.join(u'\n');
    lines_.clear();
    return text;
}

}  // namespace shell
