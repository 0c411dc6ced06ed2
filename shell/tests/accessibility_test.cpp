// What a screen reader gets from the window, on the offscreen platform with a
// stand-in for the screen reader: the frame, the announcement of the new
// journal lines once the game has handled an input, what a reader that reads
// late still finds, and that none of it shows, takes the focus or reaches the
// game as an event.
#include "running_game.h"

#include "shell/accessibility.h"
#include "shell/narration/narrator_words.h"
#include "shell/qt_text.h"

#include "game/controls.h"
#include "game/deaths.h"
#include "game/event_cycle.h"
#include "game/testing/build.h"
#include "game/work_kinds.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <vector>

using shell::Announcer;
using shell::Notification;
using shell::testing::RunningGame;

namespace {

// A journal line as a reader hears it, as the narrator makes it.
QString spoken(const QString& line)
{
    return shell::to_qstring(shell::spoken_line(shell::to_utf8(line)));
}


constexpr int kGoogle = game::id(game::Control::Google);
constexpr int kText = game::id(game::Control::Text);
constexpr int kWin = game::id(game::Control::Win);

// Hears whether anything in the program switches Qt's accessibility on, as
// Qt's bridge does when a reader comes.
class ActivationSeen final : public QAccessible::ActivationObserver {
public:
    ActivationSeen() { QAccessible::installActivationObserver(this); }
    ~ActivationSeen() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { switched_on += active ? 1 : 0; }
    int switched_on = 0;
};

QString accessible_name(QObject* o)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// A screen reader that is slow: it notes each notification as it becomes
// showing, and the boxes in between, but reads the texts only when asked,
// after everything it is to hear has happened.
class LateReader final : public QObject {
public:
    LateReader() { QCoreApplication::instance()->installEventFilter(this); }

    void box(const QString& title) { heard_.push_back({nullptr, QStringLiteral("box:") + title}); }
    int told() const
    {
        return static_cast<int>(std::count_if(heard_.begin(), heard_.end(),
                                              [](const Heard& h) { return h.box.isEmpty(); }));
    }
    // What it reads now: each notification's text, and the boxes' titles.
    QStringList read() const
    {
        QStringList out;
        for (const Heard& h : heard_)
            out << (h.box.isEmpty() ? (h.told ? accessible_name(h.told) : QStringLiteral("<gone>")) : h.box);
        return out;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
            if (a && a->role() == QAccessible::Notification)
                heard_.push_back({o, {}});
        }
        return false;
    }

private:
    struct Heard {
        QPointer<QObject> told;
        QString box;
    };
    std::vector<Heard> heard_;
};

// What a reader is to read: each entry of `heard` a box ("box:" and its
// title) or a notification, given as the rows of the journal's `lines`
// (newest first) it tells, in that order.
QStringList expected_heard(const QStringList& lines, const QStringList& heard)
{
    QStringList expected;
    for (const QString& h : heard) {
        if (h.startsWith(QStringLiteral("box:"))) {
            expected << h;
            continue;
        }
        QStringList told;
        for (const QString& row : h.split(u' '))
            told << shell::to_qstring(shell::spoken_line(shell::to_utf8(lines.value(row.toInt()))));
        expected << told.join(u'\n');
    }
    return expected;
}

void click(RunningGame& g, int id)
{
    QWidget* b = g.control(id);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    g.drain();
}

// The first game started with a screen reader listening.
bool start_listened(RunningGame& g)
{
    g.sink().set_listening([] { return true; });
    if (!QTest::qWaitForWindowActive(g.main()))
        return false;
    g.drain();
    return true;
}

// When a screen reader listens: never, from the start, or from moments after
// the first lines were written, the way Qt's bridge turns active when a
// reader runs as the game starts.
enum class Listener { Never, Always, AfterStartUp };

// Start-up, three Google presses by mouse and one by Space, Text unlocked and
// pressed, a lethal press with its box and the new game: the whole stream of
// events the game is given.
std::vector<game::WindowEvent> play(Listener listener)
{
    RunningGame g;
    bool listening = listener == Listener::Always;
    g.sink().set_listening([&listening] { return listening; });
    if (!QTest::qWaitForWindowActive(g.main()))
        return {};
    g.drain();
    if (listener == Listener::AfterStartUp) {
        listening = true;
        QAccessible::setActive(true);
    }
    // Each stream drains here alike: where the drains fall shapes the stream.
    g.drain();
    for (int i = 0; i < 3; ++i)
        click(g, kGoogle);
    QTest::keyClick(g.control(kGoogle), Qt::Key_Space);
    g.drain();
    click(g, kText);
    g.drain();
    g.game.state.life = game::kGaugeMin;  // the press takes the last point
    click(g, kGoogle);
    if (g.messages.size() != 1)
        return {};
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
    void late_reader_hears_every_line_once_data();
    void late_reader_hears_every_line_once();
    void reader_on_its_way_hears_the_start_up_data();
    void reader_on_its_way_hears_the_start_up();
    void press_announced_without_moving_the_focus();
    void caption_is_current_when_read();
    void announcer_out_of_sight();
    void announcer_adds_no_event();
    void nothing_made_when_no_one_listens();
    void focused_caption_told_after_the_lines_data();
    void focused_caption_told_after_the_lines();
};

void AccessibilityTest::main_window_is_a_frame_named_by_its_title()
{
    RunningGame g;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(g.main());
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Window);
    QCOMPARE(a->text(QAccessible::Name), shell::to_qstring(game::testing::build_title()));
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
    const QString subject = shell::to_qstring(game::testing::build_subject());
    QTest::newRow("raw line") << subject << subject;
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
    QCOMPARE(shell::to_qstring(shell::spoken_line(shell::to_utf8(line))), spoken);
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
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(announcer->latest());
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Notification);
    const QStringList expected{spoken(lines[0]), lines[1], lines[2], lines[3]};
    QCOMPARE(a->text(QAccessible::Name), expected.join(u'\n'));
    QVERIFY(spoken(lines[0]).startsWith(QStringLiteral("День:0 $:0 Настр:10 Жизн:10 ")));
}

// What a reader finds when it reads each notification only after the whole
// input was handled: every line once, in order, the boxes in their place.
// `heard` lists the notifications and boxes in order; a notification is the
// journal's rows (counted from the top at the end) it tells, in that order.
void AccessibilityTest::late_reader_hears_every_line_once_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QStringList>("heard");
    // The lethal press, its box, then what came after the box as the journal
    // reads it, the new game's header above the death's two lines, then the
    // new game's first press.
    QTest::newRow("lethal press") << QStringLiteral("life at its lowest") << QList<int>{kGoogle, kGoogle}
                                  << QStringList{"7", "box:" + shell::to_qstring(game::kDeathTitle), "1 2 3 4 5 6", "0"};
    // The press that reaches the virus's day with the virus it lets in, the virus on
    // top as the journal has it.
    QTest::newRow("virus") << QStringLiteral("the day before the virus") << QList<int>{kGoogle} << QStringList{"0 1"};
    // The box, then the whole report as the journal reads it.
    QTest::newRow("win") << QStringLiteral("site complete") << QList<int>{kWin}
                         << QStringList{"box:" + shell::to_qstring(game::kWinTitle), "0 1 2 3"};
}

void AccessibilityTest::late_reader_hears_every_line_once()
{
    QFETCH(QString, before);
    QFETCH(QList<int>, presses);
    QFETCH(QStringList, heard);
    RunningGame g;
    QVERIFY(start_listened(g));
    game::GameState& s = g.game.state;
    if (before == QStringLiteral("life at its lowest")) {
        s.life = game::kGaugeMin;
    } else if (before == QStringLiteral("the day before the virus")) {
        s.day = game::kVirusPeriod - 1;
    } else {
        for (const game::WorkKind& w : game::kWorkKinds)
            s.*(w.stock.count) = w.site;
        for (const game::Flag& f : game::kSiteOwned)
            s.*(f.on) = true;
    }
    LateReader reader;
    g.during_message = [&] { reader.box(g.messages.back().title); };
    for (int id : presses)
        click(g, id);

    QCOMPARE(reader.read(), expected_heard(g.journal_lines(), heard));
}

// A reader that reaches Qt after the first lines were written hears them,
// once Qt turns active and the game waits again, if no line came from the
// player before it; the lines from before it came are never told.
// `heard` is as above, after one press that follows the reader's coming.
void AccessibilityTest::reader_on_its_way_hears_the_start_up_data()
{
    QTest::addColumn<int>("presses_before");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("at start-up") << 0 << QStringList{"1 2 3 4", "0"};
    QTest::newRow("after the first press") << 1 << QStringList{"0"};
}

void AccessibilityTest::reader_on_its_way_hears_the_start_up()
{
    QFETCH(int, presses_before);
    QFETCH(QStringList, heard);
    RunningGame g;
    bool listening = false;
    g.sink().set_listening([&listening] { return listening; });
    QVERIFY(QTest::qWaitForWindowActive(g.main()));
    g.drain();
    for (int i = 0; i < presses_before; ++i)
        click(g, kGoogle);
    LateReader reader;

    listening = true;
    QAccessible::setActive(true);
    // Qt's bridge passes nothing on from within its activation.
    QCOMPARE(reader.told(), 0);
    g.drain();
    click(g, kGoogle);

    QCOMPARE(reader.read(), expected_heard(g.journal_lines(), heard));
    QCOMPARE(QApplication::focusWidget(), g.control(kGoogle));
}

// Every press is told once, as a notification of its own, while the focus
// stays on the button that was pressed; only the latest few are kept.
void AccessibilityTest::press_announced_without_moving_the_focus()
{
    RunningGame g;
    QVERIFY(start_listened(g));
    auto* announcer = g.main()->findChild<Announcer*>();
    QVERIFY(announcer);
    LateReader reader;

    QTest::keyClick(g.main(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.control(kGoogle));
    constexpr int kPresses = static_cast<int>(Announcer::kKept) + 1;
    for (int press = 1; press <= kPresses; ++press) {
        QTest::keyClick(g.control(kGoogle), Qt::Key_Space);
        g.drain();
        QCOMPARE(g.game.state.day, press);
        QCOMPARE(accessible_name(announcer->latest()), spoken(g.journal_lines().value(0)));
        QCOMPARE(reader.told(), press);
        QVERIFY(announcer->latest()->isVisible());
        QCOMPARE(QApplication::focusWidget(), g.control(kGoogle));
        // The header's and one per press, up to the number kept.
        QCOMPARE(g.main()->findChildren<Notification*>().size(),
                 std::min<qsizetype>(press + 1, Announcer::kKept));
    }

    // An event that writes nothing tells nothing again.
    QTest::mouseMove(g.main(), QPoint(600, 350));
    g.drain();
    QCOMPARE(reader.told(), kPresses);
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
    QCOMPARE(accessible_name(g.control(kText)), shell::to_qstring(g.window->get_caption(kText)));
    QCOMPARE(accessible_name(g.control(kText)), QStringLiteral("Text: 1"));
    g.window->set_caption(kText, "Text & more");
    QCOMPARE(accessible_name(g.control(kText)), QStringLiteral("Text & more"));
}

// Never drawn inside the window, never focused, never under the pointer.
void AccessibilityTest::announcer_out_of_sight()
{
    RunningGame g;
    QVERIFY(start_listened(g));
    auto* announcer = g.main()->findChild<Announcer*>();
    QVERIFY(announcer);
    Notification* told = announcer->latest();
    QVERIFY(told);
    QVERIFY(told->isVisible());
    QVERIFY(!g.main()->rect().intersects(told->geometry()));
    QCOMPARE(told->focusPolicy(), Qt::NoFocus);
    QVERIFY(told->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The Tab order is the controls' alone.
    g.control(kWin)->setFocus();
    QTest::keyClick(g.control(kWin), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.control(kGoogle));
}

// The same input gives the game the same events, listened to or not.
void AccessibilityTest::announcer_adds_no_event()
{
    const std::vector<game::WindowEvent> quiet = play(Listener::Never);
    const std::vector<game::WindowEvent> heard = play(Listener::Always);
    const std::vector<game::WindowEvent> came = play(Listener::AfterStartUp);
    QVERIFY(!quiet.empty());
    QCOMPARE(heard.size(), quiet.size());
    QVERIFY(heard == quiet);
    QCOMPARE(came.size(), quiet.size());
    QVERIFY(came == quiet);
}

// With no screen reader there is no announcer and nothing kept for one.
void AccessibilityTest::nothing_made_when_no_one_listens()
{
    const ActivationSeen activation;
    RunningGame g;
    int asked = 0;
    g.sink().set_listening([&asked] {
        ++asked;
        return false;
    });
    QVERIFY(QTest::qWaitForWindowActive(g.main()));
    g.drain();
    click(g, kGoogle);
    QVERIFY(asked > 0);
    QVERIFY(!g.main()->findChild<Announcer*>());
    QVERIFY(!g.main()->findChild<Notification*>());
    QVERIFY(!g.main()->findChild<shell::ActivationWatch*>());
    QCOMPARE(activation.switched_on, 0);
}

namespace {

// A reader of the narration beside the platform's: what it is told, in order.
class HeardSink final : public shell::NarrationSink {
public:
    QStringList heard;
    bool listening() const override { return true; }
    void tell(const shell::Announcement& a) override
    {
        if (!a.lines.empty())
            heard << QStringLiteral("lines");
        if (a.caption_id)
            heard << QStringLiteral("caption %1 ").arg(a.caption_id) + shell::to_qstring(a.caption);
        if (!a.focus_lost.empty())
            heard << shell::to_qstring(a.focus_lost);
    }
};

}  // namespace

// In the real window, the control that has the focus is the one whose
// changed caption is told, after the input's lines: pressed by mouse or by
// Space, the button takes the focus, and a caption that changes elsewhere
// is not told. A button that disables itself under the focus leaves the
// narrator's sentence of a lost focus after the lines.
void AccessibilityTest::focused_caption_told_after_the_lines_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("by_key");
    QTest::addColumn<QStringList>("heard");
    const int text = game::id(game::Control::Text);
    const int boost = game::id(game::Control::Boost);
    const int sell = game::id(game::Control::SellText);
    QTest::newRow("Text by mouse") << text << false
                                   << QStringList{"lines", QStringLiteral("caption %1 Text: 2").arg(text)};
    QTest::newRow("Text by Space") << text << true
                                   << QStringList{"lines", QStringLiteral("caption %1 Text: 2").arg(text)};
    // No day passes and no line is written: the caption alone.
    QTest::newRow("Boost toggled") << boost << false
                                   << QStringList{QStringLiteral("caption %1 Boost: Y").arg(boost)};
    // Text's caption changes while Sell Text has the focus.
    QTest::newRow("Sell Text") << sell << false << QStringList{"lines"};
    // Backup disables itself under the focus, by mouse and by Space.
    const int backup = game::id(game::Control::Backup);
    const QString focus_lost = QString::fromUtf8(shell::words::focus_lost);
    QTest::newRow("Backup by mouse") << backup << false << QStringList{"lines", focus_lost};
    QTest::newRow("Backup by Space") << backup << true << QStringList{"lines", focus_lost};
}

void AccessibilityTest::focused_caption_told_after_the_lines()
{
    QFETCH(int, pressed);
    QFETCH(bool, by_key);
    QFETCH(QStringList, heard);
    RunningGame g;
    QVERIFY(start_listened(g));
    click(g, kGoogle);  // reveals Text and Sell Text
    g.game.state.text_count = 1;  // something to sell; one more written makes two
    g.window->set_hidden(game::id(game::Control::Boost), false);
    g.window->set_hidden(game::id(game::Control::Backup), false);
    HeardSink reader;
    g.session->narrator.add_sink(reader);
    if (by_key) {
        g.control(pressed)->setFocus();
        QTest::keyClick(g.control(pressed), Qt::Key_Space);
        g.drain();
    } else {
        click(g, pressed);
    }
    // A control gone from under the focus leaves none focused.
    if (heard.contains(QString::fromUtf8(shell::words::focus_lost)))
        QCOMPARE(g.window->focused_id(), 0);
    else
        QCOMPARE(QApplication::focusWidget(), g.control(pressed));
    QCOMPARE(reader.heard, heard);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
