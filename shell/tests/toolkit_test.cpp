// The toolkit around the game: Qt's own texts in Russian (the box's button,
// the journal's context menu) and the display check that keeps Qt from
// aborting when there is no display.
#include "shell/main_window.h"
#include "shell/platform.h"
#include "shell/toolkit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Sets environment variables for one test and puts them back afterwards.
class Env {
public:
    void set(const char* name, const char* value)
    {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~Env()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->was_set)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved {
        const char* name;
        bool was_set;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

bool has_cyrillic(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

}  // namespace

class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    void qt_texts_are_russian();
    void missing_display_data();
    void missing_display();
    void start_failure_explained_data();
    void start_failure_explained();
    void windows_platform_checked_before_qt_data();
    void windows_platform_checked_before_qt();
};

// With Qt's translations installed every entry of the journal's context menu
// reads in Russian (the Russian for the box's OK is "OK" itself).
void ToolkitTest::qt_texts_are_russian()
{
    std::unique_ptr<QTranslator> translator = shell::install_qt_translations();
    QVERIFY2(translator, "qtbase_ru.qm not found (Debian: qt6-translations-l10n)");

    auto window = shell::open_main_window();
    window->insert_top_line(game::id(game::Control::Journal), "line");
    std::unique_ptr<QMenu> menu(window->journal()->createStandardContextMenu());
    int entries = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        ++entries;
        QVERIFY2(has_cyrillic(a->text()), qPrintable(a->text()));
    }
    QVERIFY(entries >= 5);  // undo, redo, cut, copy, paste, delete, select all
}

void ToolkitTest::missing_display_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<bool>("missing");
    // When missing: the fix to name, and a variable the platform asked for
    // does not use, which the line must not send the player after.
    QTest::addColumn<QString>("fix");
    QTest::addColumn<QString>("not_named");
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << true
                                 << QStringLiteral("WAYLAND_DISPLAY") << QString();
    QTest::newRow("X display") << QByteArray() << QByteArray(":0") << QByteArray() << false
                               << QString() << QString();
    QTest::newRow("Wayland display") << QByteArray() << QByteArray() << QByteArray("wayland-0")
                                     << false << QString() << QString();
    QTest::newRow("xcb without DISPLAY")
        << QByteArray("xcb") << QByteArray() << QByteArray("wayland-0") << true
        << QStringLiteral("set DISPLAY") << QStringLiteral("WAYLAND");
    QTest::newRow("xcb with options") << QByteArray("xcb:nomitshm") << QByteArray(":1")
                                      << QByteArray() << false << QString() << QString();
    QTest::newRow("wayland, then xcb") << QByteArray("wayland;xcb") << QByteArray(":1")
                                       << QByteArray() << false << QString() << QString();
    QTest::newRow("wayland, then xcb, neither set")
        << QByteArray("wayland;xcb") << QByteArray() << QByteArray() << true
        << QStringLiteral("set WAYLAND_DISPLAY or DISPLAY") << QString();
    QTest::newRow("wayland without a socket")
        << QByteArray("wayland") << QByteArray(":1") << QByteArray() << true
        << QStringLiteral("set WAYLAND_DISPLAY") << QStringLiteral("set DISPLAY");
    QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray() << QByteArray() << false
                               << QString() << QString();
}

// Whether the program may try to open its window, before Qt would abort.
void ToolkitTest::missing_display()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(bool, missing);
#ifdef Q_OS_WIN
    missing = false;  // the window opens on the session's desktop whatever these say
#endif
    Env env;
    env.set("QT_QPA_PLATFORM", platform.isEmpty() ? nullptr : platform.constData());
    env.set("DISPLAY", display.isEmpty() ? nullptr : display.constData());
    env.set("WAYLAND_DISPLAY", wayland.isEmpty() ? nullptr : wayland.constData());
    const QString reason = shell::missing_display_reason();
    QCOMPARE(!reason.isEmpty(), missing);
    QVERIFY(!reason.contains(u'\n'));
    if (!missing)
        return;
    QFETCH(QString, fix);
    QFETCH(QString, not_named);
    QVERIFY2(reason.contains(fix), qPrintable(reason));
    if (!not_named.isEmpty())
        QVERIFY2(!reason.contains(not_named), qPrintable(reason));
}

void ToolkitTest::start_failure_explained_data()
{
    // Qt's first warning when it cannot start, and what the line must say.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("fix");
    QTest::newRow("no wayland plugin")
        << QStringLiteral("Could not find the Qt platform plugin \"wayland\" in \"\"")
        << QStringLiteral("install the qt6-wayland package");
    QTest::newRow("no wayland-egl plugin")
        << QStringLiteral("Could not find the Qt platform plugin \"wayland-egl\" in \"\"")
        << QStringLiteral("qt6-wayland");
    QTest::newRow("no xcb plugin")
        << QStringLiteral("Could not find the Qt platform plugin \"xcb\" in \"\"")
        << QStringLiteral("install the qt6-qpa-plugins package");
    QTest::newRow("unknown platform")
        << QStringLiteral("Could not find the Qt platform plugin \"x11\" in \"\"")
#ifdef Q_OS_WIN
        << QStringLiteral("set QT_QPA_PLATFORM to windows");
#else
        << QStringLiteral("set QT_QPA_PLATFORM to xcb or wayland");
#endif
    QTest::newRow("stale Wayland socket")
        << QStringLiteral("Failed to create wl_display (No such file or directory)")
        << QStringLiteral("WAYLAND_DISPLAY=wayland-7");
    QTest::newRow("no X server") << QStringLiteral("could not connect to display :7")
                                 << QStringLiteral("DISPLAY=:7");
    QTest::newRow("anything else")
        << QStringLiteral("something Qt says") << QStringLiteral("something Qt says");
}

void ToolkitTest::start_failure_explained()
{
    QFETCH(QString, cause);
    QFETCH(QString, fix);
    Env env;
    env.set("WAYLAND_DISPLAY", "wayland-7");
    env.set("DISPLAY", ":7");
    const QString line = shell::explain_start_failure(cause);
    QVERIFY2(line.contains(fix), qPrintable(line));
    QVERIFY(!line.contains(u'\n'));
}

// On Windows a platform the program lacks is found before Qt starts, whose
// own box would come first otherwise; one it has is left to Qt.
void ToolkitTest::windows_platform_checked_before_qt_data()
{
#ifndef Q_OS_WIN
    QSKIP("Qt says itself which platform it lacks, with no box of its own");
#endif
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QString>("named");  // in the reason; empty: no reason
    QTest::newRow("unset") << QByteArray() << QString();
    QTest::newRow("windows") << QByteArray("windows") << QString();
    QTest::newRow("with options") << QByteArray("windows:darkmode=1") << QString();
    QTest::newRow("any case") << QByteArray("Windows") << QString();
    // Linked into the test programs, not into the game.
    QTest::newRow("offscreen") << QByteArray("offscreen") << QString();
    QTest::newRow("one of a list") << QByteArray("nosuch;windows") << QString();
    QTest::newRow("unknown") << QByteArray("nosuch") << QStringLiteral("\"nosuch\"");
    QTest::newRow("a Linux one") << QByteArray("xcb") << QStringLiteral("\"xcb\"");
    QTest::newRow("none of a list") << QByteArray("xcb;wayland") << QStringLiteral("\"xcb\", \"wayland\"");
}

void ToolkitTest::windows_platform_checked_before_qt()
{
    QFETCH(QByteArray, platform);
    QFETCH(QString, named);
    Env env;
    env.set("QT_QPA_PLATFORM", platform.isEmpty() ? nullptr : platform.constData());
    const QString reason = shell::platform::start_check();
    QCOMPARE(reason.isEmpty(), named.isEmpty());
    if (named.isEmpty())
        return;
    QVERIFY2(reason.contains(named), qPrintable(reason));
    QVERIFY2(reason.contains(QStringLiteral("set QT_QPA_PLATFORM to windows, or unset it")), qPrintable(reason));
}

QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
