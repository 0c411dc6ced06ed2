// Starting and ending Qt for the program. Qt aborts when it finds no display;
// the game ends instead with one line on standard error and status 1.
#include "shell/toolkit.h"

#include "shell/platform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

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
        return cause + QStringLiteral("; ") + platform::platform_plugin_fix();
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
    platform::tell_start_failure(text);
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
    error = platform::start_check();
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
