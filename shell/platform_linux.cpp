// Linux: the display is found through DISPLAY or WAYLAND_DISPLAY, the
// failures are told on standard error only, and screen readers listen on
// AT-SPI, where a changed caption goes out as the focused object's name
// change.
#include "shell/platform.h"
#include "shell/toolkit.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <QtGlobal>

namespace shell {
namespace {

bool env_set(const char* name)
{
    return !qEnvironmentVariableIsEmpty(name);
}

}  // namespace

QString missing_display_reason()
{
    const QString requested = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (requested.isEmpty()) {
        if (env_set("DISPLAY") || env_set("WAYLAND_DISPLAY"))
            return {};
        return QStringLiteral(
            "no display: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set; "
            "start the game from a desktop session");
    }
    // A list of candidates, each maybe with options after a colon; the
    // message names only the variables of the platforms asked for.
    QStringList unset;
    for (const QString& entry : requested.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (name == u"xcb") {
            if (env_set("DISPLAY"))
                return {};
            unset.append(QStringLiteral("DISPLAY"));
        } else if (name.startsWith(u"wayland")) {
            if (env_set("WAYLAND_DISPLAY"))
                return {};
            unset.append(QStringLiteral("WAYLAND_DISPLAY"));
        } else {
            // offscreen, minimal, vnc, eglfs, linuxfb...: no display server
            // to reach; whatever fails there, Qt says so itself.
            return {};
        }
    }
    unset.removeDuplicates();
    QString which = unset.front() + QStringLiteral(" is not set");
    if (unset.size() > 1)
        which = QStringLiteral("neither %1 is set").arg(unset.join(QStringLiteral(" nor ")));
    return QStringLiteral("no display for QT_QPA_PLATFORM=%1: %2; set %3, or unset QT_QPA_PLATFORM")
        .arg(requested, which, unset.join(QStringLiteral(" or ")));
}

namespace platform {

QString start_check()
{
    return missing_display_reason();
}

QString platform_plugin_fix()
{
    return QStringLiteral("set QT_QPA_PLATFORM to xcb or wayland, or unset it");
}

void tell_start_failure(const QString&)
{
    // Started from a desktop entry, the line goes to the session's log.
}

void raise_announcement(QWidget*, const QString&)
{
    // The notification becoming showing is the whole announcement on AT-SPI.
}

void raise_caption(QWidget* control, const QString& caption)
{
    // Qt 6.4's bridge sends its own name change with the object itself as the
    // event's data, which Orca cannot speak and then takes for the name it
    // already has. The well-formed signal, the new name as a string, sent on
    // Qt's own accessibility connection from the object's own path, is the
    // name change itself: the reader says the focused button's new caption as
    // the button's name, and a reader that ignores name changes hears nothing
    // extra. (A shown Notification named by the caption would be spoken too,
    // but as a notification of its own, among the journal's announcements.)
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!a || !bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(a)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    signal << QStringLiteral("accessible-name") << 0 << 0
           << QVariant::fromValue(QDBusVariant(caption)) << QVariantMap();
    bus.send(signal);
}

}  // namespace platform
}  // namespace shell
