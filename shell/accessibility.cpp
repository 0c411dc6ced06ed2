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
    if (key == QLatin1StringView(Announcer::staticMetaObject.className()))
        return new QAccessibleWidget(w, QAccessible::Notification);
    // Qt gives a plain top-level widget the role of a client area (a filler);
    // to a screen reader the main window is a frame named by its title.
    if (key == QLatin1StringView("QWidget") && w->isWindow())
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* main) : QWidget(main)
{
    setObjectName(QStringLiteral("announcer"));
    // Outside the parent's rectangle: showing and hiding it repaints nothing.
    setGeometry(-1, -1, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::announce(const QString& text)
{
    // A screen reader speaks a notification when it becomes showing, so it
    // goes away and comes back even when the text is the same as last time.
    hide();
    setAccessibleName(text);
    show();
}

void install_accessibility()
{
    QAccessible::installFactory(&varnokt_accessible);
}

bool assistive_technology_active()
{
#ifdef Q_OS_WASM
    return true;  // the page's live region always listens (shell/web_page.h)
#endif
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
