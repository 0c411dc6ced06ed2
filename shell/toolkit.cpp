// Starting and ending Qt for the program. Qt aborts when it finds no display;
// the game ends instead with one line on standard error and status 1.
#include "shell/toolkit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace shell {
namespace {


QtMessageHandler previous_handler = nullptr;
std::vector<QString> held_texts;
std::vector<QtMsgType> held_types;

// While a guard lives, messages are held back: on success they go out as
// usual, on a fatal one only a single line does.
void guarded_handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        held_types.push_back(type);
        held_texts.push_back(text);
        return;
    }
    // The first warning names the cause ("could not connect to display");
    // the fatal text after it is generic and spans lines.
    QString cause = text.section(u'\n', 0, 0);
    for (std::size_t i = 0; i < held_texts.size(); ++i) {
        if (held_types[i] != QtDebugMsg && held_types[i] != QtInfoMsg) {
            cause = held_texts[i].section(u'\n', 0, 0);
            break;
        }
    }
    (void)context;
    report_start_failure(
        QStringLiteral("cannot open the game window: ") + explain_start_failure(cause));
    std::_Exit(1);
}

bool env_set(const char* name)
{
    return !qEnvironmentVariableIsEmpty(name);
}

}  // namespace

Toolkit::FatalGuard::FatalGuard()
{
    held_texts.clear();
    held_types.clear();
    previous_handler = qInstallMessageHandler(guarded_handler);
}

Toolkit::FatalGuard::~FatalGuard()
{
    qInstallMessageHandler(previous_handler);
    const std::vector<QString> texts = std::move(held_texts);
    const std::vector<QtMsgType> types = std::move(held_types);
    held_texts.clear();
    held_types.clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QMessageLogContext none;
        if (previous_handler)
            previous_handler(types[i], none, texts[i]);
        else
            std::fprintf(stderr, "%s\n", qUtf8Printable(texts[i]));
    }
}

QString missing_display_reason()
{
#if defined(Q_OS_WIN)
    return {};  // DISPLAY and WAYLAND_DISPLAY mean nothing there
#endif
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

QString explain_start_failure(const QString& cause)
{
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString display = qEnvironmentVariable("DISPLAY");
    if (cause.contains(u"Could not find the Qt platform plugin \"wayland"))
        return QStringLiteral(
            "Qt's Wayland platform plugin is not installed; install the qt6-wayland "
            "package, or set QT_QPA_PLATFORM=xcb to use X11");
    if (cause.contains(u"Could not find the Qt platform plugin \"xcb\""))
        return QStringLiteral(
            "Qt's X11 platform plugin is not installed; install the qt6-qpa-plugins package");
    if (cause.contains(u"Could not find the Qt platform plugin"))
#ifdef Q_OS_WIN
        return cause + QStringLiteral("; set QT_QPA_PLATFORM to windows, or unset it");
#else
        return cause + QStringLiteral("; set QT_QPA_PLATFORM to xcb or wayland, or unset it");
#endif
    if (cause.contains(u"wl_display"))
        return QStringLiteral(
            "no Wayland compositor answers at WAYLAND_DISPLAY=%1 (%2); start the game "
            "in the Wayland session, or unset WAYLAND_DISPLAY to use X11")
            .arg(wayland, cause);
    if (cause.contains(u"could not connect to display"))
        return QStringLiteral(
            "no X server answers at DISPLAY=%1; start the game in the desktop session, "
            "or set DISPLAY to a running X server")
            .arg(display);
    return cause;
}

void report_start_failure(const QString& text)
{
    std::fprintf(stderr, "varnokt: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
#ifdef Q_OS_WIN
    // Win32's own box: Qt itself may be what failed.
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Varnokt",
        MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
#endif
}

std::unique_ptr<QTranslator> install_qt_translations()
{
    // Russian whatever the system's locale: the whole game speaks it.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

std::unique_ptr<Toolkit> Toolkit::start(QString& error)
{
    error = missing_display_reason();
    if (!error.isEmpty())
        return nullptr;

    std::unique_ptr<Toolkit> t(new Toolkit);
    // The program's name as Qt sees it gives the instance part of WM_CLASS,
    // the application's name the class part.
    t->argv_[0] = const_cast<char*>(kDesktopName);
    {
        FatalGuard guard;
        t->app_ = std::make_unique<QApplication>(t->argc_, t->argv_);
    }
    QCoreApplication::setApplicationName(QString::fromLatin1(kDesktopName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopName));
    t->translator_ = install_qt_translations();
    return t;
}

Toolkit::~Toolkit() = default;

}  // namespace shell
