// What a screen reader gets from the window, on the offscreen platform with a
// stand-in for the screen reader: the frame, the announcement of the new
// journal lines after each handled event, and that none of it shows, takes
// the focus or reaches the game as an event.
#include "running_game.h"

#include "shell/accessibility.h"

#include "game/controls.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using shell::Announcer;
using shell::testing::RunningGame;

namespace {

constexpr int kGoogle = 25;
constexpr int kText = 5;

QString accessible_name(QObject* o)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// Counts the times a widget is shown.
class ShowCounter final : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++shown;
        return false;
    }
};

void click(RunningGame& g, int id)
{
    QWidget* b = g.control(id);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    g.drain();
}

// The first game started with a screen reader listening.
bool start_listened(RunningGame& g)
{
    g.window->set_listening([] { return true; });
    if (!QTest::qWaitForWindowActive(g.main()))
        return false;
    g.drain();
    return true;
}

// Start-up, three Google presses by mouse and one by Space, Text unlocked and
// pressed: the whole stream of events the game is given.
std::vector<game::WindowEvent> play(bool listening)
{
    RunningGame g;
    g.window->set_listening([listening] { return listening; });
    if (!QTest::qWaitForWindowActive(g.main()))
        return {};
    g.drain();
    for (int i = 0; i < 3; ++i)
        click(g, kGoogle);
    QTest::keyClick(g.control(kGoogle), Qt::Key_Space);
    g.drain();
    click(g, kText);
    g.drain();
    return g.seen;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void main_window_is_a_frame_named_by_its_title();
    void spoken_line_data();
    void spoken_line();
    void header_announced_as_it_reads();
    void press_announced_without_moving_the_focus();
    void caption_is_current_when_read();
    void announcer_out_of_sight();
    void announcer_adds_no_event();
    void nothing_made_when_no_one_listens();
};

void AccessibilityTest::main_window_is_a_frame_named_by_its_title()
{
    RunningGame g;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(g.main());
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Window);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Varnokt v0.2.5"));
    // Only the plain top-level widget changes: the boxes stay alerts, the
    // buttons buttons.
    QMessageBox box(g.main());
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(alert);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(g.control(kGoogle));
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
}

void AccessibilityTest::spoken_line_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("status line")
        << QStringLiteral("2024.03.07 09:05:03 День:1 $:0 Настр:10 Жизн:9 погуглили 1 раз.")
        << QStringLiteral("День:1 $:0 Настр:10 Жизн:9 погуглили 1 раз.");
    QTest::newRow("raw line") << QStringLiteral("Тема: Varnokt v0.2.5") << QStringLiteral("Тема: Varnokt v0.2.5");
    QTest::newRow("no space after the time")
        << QStringLiteral("2024.03.07 09:05:03x") << QStringLiteral("2024.03.07 09:05:03x");
    QTest::newRow("a letter among the digits")
        << QStringLiteral("2024.03.07 09:O5:03 День:1") << QStringLiteral("2024.03.07 09:O5:03 День:1");
    QTest::newRow("other separators")
        << QStringLiteral("2024-03-07 09:05:03 День:1") << QStringLiteral("2024-03-07 09:05:03 День:1");
    QTest::newRow("short") << QStringLiteral("2024.03.07") << QStringLiteral("2024.03.07");
    QTest::newRow("empty") << QString() << QString();
}

void AccessibilityTest::spoken_line()
{
    QFETCH(QString, line);
    QFETCH(QString, spoken);
    QCOMPARE(shell::spoken_line(line), spoken);
}

// The first event writes the four header lines; they are told as the journal
// shows them, top first, the status line without its time.
void AccessibilityTest::header_announced_as_it_reads()
{
    RunningGame g;
    QVERIFY(start_listened(g));
    const QStringList lines = g.journal_lines();
    QCOMPARE(lines.size(), 4);
    auto* announcer = g.main()->findChild<Announcer*>();
    QVERIFY(announcer);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(announcer);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Notification);
    const QStringList expected{lines[0].mid(20), lines[1], lines[2], lines[3]};
    QCOMPARE(a->text(QAccessible::Name), expected.join(u'\n'));
    QVERIFY(lines[0].mid(20).startsWith(QStringLiteral("День:0 $:0 Настр:10 Жизн:10 ")));
}

// Every press is told once, as a notification shown anew, while the focus
// stays on the button that was pressed.
void AccessibilityTest::press_announced_without_moving_the_focus()
{
    RunningGame g;
    QVERIFY(start_listened(g));
    auto* announcer = g.main()->findChild<Announcer*>();
    QVERIFY(announcer);
    ShowCounter shows;
    announcer->installEventFilter(&shows);

    QTest::keyClick(g.main(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.control(kGoogle));
    for (int press = 1; press <= 3; ++press) {
        QTest::keyClick(g.control(kGoogle), Qt::Key_Space);
        g.drain();
        QCOMPARE(g.game.state.day, press);
        QCOMPARE(accessible_name(announcer), g.journal_lines().value(0).mid(20));
        QCOMPARE(shows.shown, press);
        QVERIFY(announcer->isVisible());
        QCOMPARE(QApplication::focusWidget(), g.control(kGoogle));
    }

    // An event that writes nothing tells nothing again.
    QTest::mouseMove(g.main(), QPoint(600, 350));
    g.drain();
    QCOMPARE(shows.shown, 3);
}

// A caption the game sets is the control's name the moment the press is told.
void AccessibilityTest::caption_is_current_when_read()
{
    RunningGame g;
    QVERIFY(start_listened(g));
    click(g, kGoogle);  // reveals Text
    QVERIFY(g.window->pressable(kText));
    click(g, kText);
    QCOMPARE(QApplication::focusWidget(), g.control(kText));
    QCOMPARE(accessible_name(g.control(kText)), g.window->get_caption(kText));
    QCOMPARE(accessible_name(g.control(kText)), QStringLiteral("Text: 1"));
    g.window->set_caption(kText, QStringLiteral("Text & more"));
    QCOMPARE(accessible_name(g.control(kText)), QStringLiteral("Text & more"));
}

// Never drawn inside the window, never focused, never under the pointer.
void AccessibilityTest::announcer_out_of_sight()
{
    RunningGame g;
    QVERIFY(start_listened(g));
    auto* announcer = g.main()->findChild<Announcer*>();
    QVERIFY(announcer);
    QVERIFY(announcer->isVisible());
    QVERIFY(!g.main()->rect().intersects(announcer->geometry()));
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The Tab order is the controls' alone.
    g.control(33)->setFocus();
    QTest::keyClick(g.control(33), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.control(kGoogle));
}

// The same input gives the game the same events, listened to or not.
void AccessibilityTest::announcer_adds_no_event()
{
    const std::vector<game::WindowEvent> quiet = play(false);
    const std::vector<game::WindowEvent> heard = play(true);
    QVERIFY(!quiet.empty());
    QCOMPARE(heard.size(), quiet.size());
    QVERIFY(heard == quiet);
}

// With no screen reader there is no announcer and nothing kept for one.
void AccessibilityTest::nothing_made_when_no_one_listens()
{
    RunningGame g;
    int asked = 0;
    g.window->set_listening([&asked] {
        ++asked;
        return false;
    });
    QVERIFY(QTest::qWaitForWindowActive(g.main()));
    g.drain();
    click(g, kGoogle);
    QVERIFY(asked > 0);
    QVERIFY(!g.main()->findChild<Announcer*>());
    QVERIFY(!QAccessible::isActive());
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
