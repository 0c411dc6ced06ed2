// Windows: the session always has a desktop, the program has no console, so
// a failed start is told in a box of its own, screen readers listen through
// UI Automation, and the installer can tell that the game runs.
#include "shell/platform.h"
#include "shell/toolkit.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include <windows.h>

namespace shell {
namespace {

// Held while the program lives (Windows lets go when it ends): the installer
// and the uninstaller look for these names and ask the player to close the
// game before they touch its files. One in the player's session, one seen
// from every session; either may be refused by the system, the other stays.
[[maybe_unused]] const HANDLE running_marks[] = {
    CreateMutexW(nullptr, FALSE, L"Local\\" VARNOKT_APP_ID),
    CreateMutexW(nullptr, FALSE, L"Global\\" VARNOKT_APP_ID),
};

// The names of the platform plugins linked into the program.
QStringList linked_platforms()
{
    QStringList names;
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins()) {
        const QJsonObject meta = plugin.metaData();
        if (!meta.value(QLatin1StringView("IID")).toString().contains(
                QLatin1StringView("QPlatformIntegrationFactoryInterface")))
            continue;
        for (const QJsonValue& key : meta.value(QLatin1StringView("MetaData")).toObject()
                                         .value(QLatin1StringView("Keys")).toArray())
            names.append(key.toString().toLower());
    }
    return names;
}

// The box a player reads: Russian, as the whole game speaks, and saying what
// to do in the terms of Windows' own settings.
QString for_player(const QString& line)
{
    if (line.contains(u"platform plugin")) {
        return QStringLiteral(
                   "Игра не запустилась: переменная среды QT_QPA_PLATFORM=%1 требует "
                   "графическую систему, которой в игре нет.\n\n"
                   "Удалите эту переменную или задайте ей значение windows: в меню «Пуск» "
                   "найдите «Изменение переменных среды», выберите в списке QT_QPA_PLATFORM "
                   "и нажмите «Удалить». Затем запустите игру снова.")
            .arg(qEnvironmentVariable("QT_QPA_PLATFORM"));
    }
    return QStringLiteral(
               "Игра не смогла открыть своё окно.\n\n"
               "Запустите её снова; если окно так и не откроется, перезагрузите компьютер и "
               "попробуйте ещё раз.\n\nПодробности для автора игры: %1")
        .arg(line);
}

}  // namespace

QString missing_display_reason()
{
    return {};  // DISPLAY and WAYLAND_DISPLAY mean nothing here
}

namespace platform {

QString start_check()
{
    // Qt shows a box of its own, in English and advising to reinstall, before
    // it ends on a platform it does not have: the name is checked first.
    const QString requested = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (requested.isEmpty())
        return {};
    const QStringList linked = linked_platforms();
    QStringList missing;
    for (const QString& entry : requested.split(u';', Qt::SkipEmptyParts)) {
        const QString name = entry.section(u':', 0, 0).trimmed();
        if (linked.contains(name.toLower()))
            return {};
        missing.append(name);
    }
    return QStringLiteral("cannot open the game window: Could not find the Qt platform plugin \"%1\"; ")
               .arg(missing.join(QStringLiteral("\", \"")))
        + platform_plugin_fix();
}

QString platform_plugin_fix()
{
    return QStringLiteral("set QT_QPA_PLATFORM to windows, or unset it");
}

void tell_start_failure(const QString& line)
{
    // Win32's own box: Qt itself may be what failed.
    const QString text = for_player(line);
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Varnokt",
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void raise_announcement(QWidget* notification, const QString& text)
{
    // Qt's UI Automation bridge passes on no show event, but turns a value
    // change carrying a string into a notification with that very text.
    QAccessibleValueChangeEvent event(notification, text);
    QAccessible::updateAccessibility(&event);
}

void raise_caption(QWidget* control, const QString& caption)
{
    // Qt 6.4's bridge passes a name change on to UI Automation for combo
    // boxes only; its way for a button's new caption is the notification,
    // raised from the button itself.
    QAccessibleValueChangeEvent event(control, caption);
    QAccessible::updateAccessibility(&event);
}

}  // namespace platform
}  // namespace shell
