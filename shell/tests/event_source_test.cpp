// The event source and the dialogs with the game running in the real window:
// which events arrive and in which order, what the keyboard does, the death
// box, and the close request ending the loop.
#include "running_game.h"

#include "game/controls.h"
#include "game/deaths.h"
#include "game/testing/build.h"
#include "game/work_kinds.h"
#include "journal/journal_writer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTimer>

using game::Control;
using game::EventKind;
using shell::testing::control_event;
using shell::testing::index_of;
using shell::testing::other_event;
using shell::testing::RunningGame;

namespace {

constexpr int kBoost = game::id(Control::Boost);
constexpr int kClub = game::id(Control::Club);
constexpr int kDomain = game::id(Control::Domain);
constexpr int kForum = game::id(Control::Forum);
constexpr int kGithub = game::id(Control::Github);
constexpr int kGoogle = game::id(Control::Google);
constexpr int kHosting = game::id(Control::Hosting);
constexpr int kJournal = game::id(Control::Journal);
constexpr int kNoodles = game::id(Control::Noodles);
constexpr int kSellHtml = game::id(Control::SellHtml);
constexpr int kSellText = game::id(Control::SellText);
constexpr int kStackoverflow = game::id(Control::Stackoverflow);
constexpr int kText = game::id(Control::Text);
constexpr int kWalk = game::id(Control::Walk);
constexpr int kWin = game::id(Control::Win);

const QString kWakeUp = QStringLiteral("Просыпаемся за компом и решаем загуглить, как стать вебмастером");
const QString kPlease = QStringLiteral("Пожалуйста, даже если не доиграете до конца, отправьте мне журнал игры на почту");
const QString kStarved = QStringLiteral("Погибли от голода. Don't starve. Ничего страшного, каждый вебмастер знает о реинкарнации. Начните заново");

// A style that puts pictures on dialog buttons, as some desktops' do.
class PicturedButtons final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == QStyle::SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

int count_of(const std::vector<game::WindowEvent>& events, const game::WindowEvent& e)
{
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

// The first game started and its events handled: the state a player meets.
void start(RunningGame& g)
{
    QVERIFY(QTest::qWaitForWindowActive(g.main()));
    g.drain();
    QVERIFY(!g.game.state.restart_pending);
}

}  // namespace

class EventSourceTest : public QObject {
    Q_OBJECT

private slots:
    void header_without_input();
    void no_control_has_the_focus_at_start();
    void press_comes_after_its_other_events_data();
    void press_comes_after_its_other_events();
    void no_press_from_what_cannot_be_pressed_data();
    void no_press_from_what_cannot_be_pressed();
    void journal_reports_typing_and_focus();
    void journal_focus_loss_comes_before_the_press();
    void game_changes_raise_no_control_event();
    void focus_stays_off_other_controls_data();
    void focus_stays_off_other_controls();
    void equal_pending_events_merge();
    void lethal_press_shows_the_box_first();
    void box_discards_presses_and_leaves_an_event();
    void message_box_dismissed_data();
    void message_box_dismissed();
    void tab_order();
    void tab_skips_what_cannot_be_pressed();
    void enter_presses_nothing();
    void tab_keys_in_the_journal_data();
    void tab_keys_in_the_journal();
    void focus_cues_follow_the_keyboard();
    void focus_returns_after_reactivation();
    void close_request_ends_the_loop();
    void deferred_delete_runs_in_the_loop();
    void ctrl_z_leaves_the_games_lines();
};

// Showing the window is an event: the first game's header is there at once.
void EventSourceTest::header_without_input()
{
    RunningGame g;
    QVERIFY(g.journal_lines().isEmpty());
    const game::WindowEvent first = g.window->events().wait_event();
    game::handle_event(g.game, first);
    const QStringList lines = g.journal_lines();
    QCOMPARE(lines.size(), 4);
    // The status line as the journal writes it, whatever the clock read.
    const std::string wake = journal::status_line({}, {0, 0, 10, 10}, shell::to_utf8(kWakeUp));
    QVERIFY2(lines[0].endsWith(shell::to_qstring(wake.substr(journal::kTimestampLength))), qPrintable(lines[0]));
    QCOMPARE(lines[1], kPlease);
    QCOMPARE(lines[2], shell::to_qstring(g.game.contact_address));
    QCOMPARE(lines[3], shell::to_qstring(game::testing::build_subject()));
    // The new game hid 1 to 24 on the real widgets.
    QVERIFY(g.control(kForum)->isHidden());
    QVERIFY(!g.control(kGoogle)->isHidden());
}

// The player starts with no control focused; Tab and Shift+Tab then reach
// the first and the last one.
void EventSourceTest::no_control_has_the_focus_at_start()
{
    for (const bool forward : {true, false}) {
        RunningGame g;
        start(g);
        QWidget* focus = QApplication::focusWidget();
        for (const game::ControlSpec& c : game::kControlTable)
            QVERIFY2(focus != g.control(c.id), c.name);
        QTest::keyClick(focus ? focus : g.main(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), g.control(forward ? kGoogle : kWin));
    }
}

void EventSourceTest::press_comes_after_its_other_events_data()
{
    QTest::addColumn<bool>("by_mouse");
    QTest::newRow("mouse") << true;
    QTest::newRow("space") << false;
}

// A press of Google reaches the rules after at least one `other` event of
// its own, once, as control 25.
void EventSourceTest::press_comes_after_its_other_events()
{
    QFETCH(bool, by_mouse);
    RunningGame g;
    start(g);
    QWidget* google = g.control(kGoogle);
    if (!by_mouse) {
        google->setFocus();
        g.drain();
        QTest::keyClick(google, Qt::Key_Space);
    } else {
        QTest::mouseClick(google, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), google);  // so Space presses it again
    }
    const std::vector<game::WindowEvent> events = g.drain();
    const int press = index_of(events, control_event(kGoogle));
    QVERIFY(press > 0);
    QCOMPARE(count_of(events, control_event(kGoogle)), 1);
    QCOMPARE(events[0], other_event());
    // A mouse press: button down and button up, both before the control event.
    if (by_mouse)
        QVERIFY(count_of({events.begin(), events.begin() + press}, other_event()) >= 2);
}

void EventSourceTest::no_press_from_what_cannot_be_pressed_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<bool>("after_the_click");  // changed while the press waits
    QTest::newRow("disabled") << kGoogle << false << false;
    QTest::newRow("disabled while the press waits") << kGoogle << false << true;
    QTest::newRow("hidden while the press waits") << kGoogle << true << true;
    QTest::newRow("win disabled while the press waits") << kWin << false << true;
}

// A hidden or disabled control never yields a control event, also when it
// became so between the click and its turn in the queue.
void EventSourceTest::no_press_from_what_cannot_be_pressed()
{
    QFETCH(int, id);
    QFETCH(bool, hide);
    QFETCH(bool, after_the_click);
    RunningGame g;
    start(g);
    auto block = [&] {
        if (hide)
            g.window->set_hidden(id, true);
        else
            g.window->set_disabled(id, true);
    };
    if (!after_the_click)
        block();
    QTest::mouseClick(g.control(id), Qt::LeftButton);
    if (after_the_click) {
        QVERIFY(g.window->events().pending() > 0);
        block();
    }
    const std::vector<game::WindowEvent> events = g.drain();
    QCOMPARE(count_of(events, control_event(id)), 0);
    QVERIFY(count_of(events, other_event()) > 0);
}

// The player's typing and the journal's focus changes are control events 32.
void EventSourceTest::journal_reports_typing_and_focus()
{
    RunningGame g;
    start(g);
    QWidget* journal = g.control(kJournal);
    QTest::mouseClick(g.window->journal()->viewport(), Qt::LeftButton);
    std::vector<game::WindowEvent> events = g.drain();
    QCOMPARE(QApplication::focusWidget(), journal);
    QVERIFY(count_of(events, control_event(kJournal)) >= 1);  // focus in

    QTest::sendKeyEvent(QTest::Click, journal, Qt::Key_unknown, QStringLiteral("я"), Qt::NoModifier);
    events = g.drain();
    QVERIFY(count_of(events, control_event(kJournal)) >= 1);
    QVERIFY(g.journal_lines().join(u'\n').contains(u'я'));

    // Tab inside the journal types a tab character and keeps the focus.
    QTest::keyClick(journal, Qt::Key_Tab);
    events = g.drain();
    QCOMPARE(QApplication::focusWidget(), journal);
    QVERIFY(g.window->journal()->toPlainText().contains(u'\t'));
    QVERIFY(count_of(events, control_event(kJournal)) >= 1);

    // Shift+Tab leaves it, which is a focus loss: another control event.
    QTest::keyClick(journal, Qt::Key_Backtab);
    events = g.drain();
    QVERIFY(QApplication::focusWidget() != journal);
    QCOMPARE(count_of(events, control_event(kJournal)), 1);
}

// Clicking a button while the journal has the focus: the journal's focus
// loss reaches the rules before the button's press.
void EventSourceTest::journal_focus_loss_comes_before_the_press()
{
    RunningGame g;
    start(g);
    g.control(kJournal)->setFocus();
    g.drain();
    QTest::mouseClick(g.control(kWalk), Qt::LeftButton);
    const std::vector<game::WindowEvent> events = g.drain();
    const int lost = index_of(events, control_event(kJournal));
    const int press = index_of(events, control_event(kWalk));
    QVERIFY(lost >= 0);
    QVERIFY(press > lost);
    QVERIFY(index_of(events, other_event(), lost) < press);
}

// Captions and journal lines the game writes never come back as events,
// neither control events nor anything else pending.
void EventSourceTest::game_changes_raise_no_control_event()
{
    RunningGame g;
    start(g);
    g.control(kJournal)->setFocus();
    g.drain();
    g.window->insert_top_line(kJournal, "from the game");
    g.window->set_caption(kText, "Text: 7");
    g.window->set_caption(kJournal, "ignored");
    QCOMPARE(g.window->events().pending(), std::size_t{0});
    const std::vector<game::WindowEvent> events = g.drain();
    QCOMPARE(count_of(events, control_event(kJournal)), 0);
    QCOMPARE(g.journal_lines().value(0), QStringLiteral("from the game"));
}

void EventSourceTest::focus_stays_off_other_controls_data()
{
    QTest::addColumn<int>("focused");
    QTest::addColumn<bool>("hide");  // else disable
    QTest::addColumn<int>("also_hidden");  // another control out of the Tab order, or 0
    QTest::addColumn<int>("tab");  // where Tab goes from no control: the first that can take it
    QTest::addColumn<int>("backtab");  // where Shift+Tab goes: the last
    QTest::newRow("club disabled: not to the journal") << kClub << false << 0 << kGoogle << kBoost;
    QTest::newRow("club hidden: not to the journal") << kClub << true << 0 << kGoogle << kBoost;
    // Text to Backup are under the work lock at a new game.
    QTest::newRow("github hidden: not to the noodles") << kGithub << true << 0 << kGoogle << kBoost;
    QTest::newRow("domain disabled: not to hosting") << kDomain << false << 0 << kGoogle << kBoost;
    QTest::newRow("domain disabled, hosting hidden") << kDomain << false << kHosting << kGoogle << kBoost;
    QTest::newRow("sell text hidden, sell html hidden") << kSellText << true << kSellHtml << kGoogle << kBoost;
    QTest::newRow("boost disabled: Shift+Tab to Win") << kBoost << false << 0 << kGoogle << kWin;
    QTest::newRow("boost disabled, win hidden: Shift+Tab to the journal")
        << kBoost << false << kWin << kGoogle << kJournal;
    QTest::newRow("google disabled: Tab to the forum") << kGoogle << false << 0 << kForum << kBoost;
    QTest::newRow("google hidden, forum hidden: Tab to stackoverflow")
        << kGoogle << true << kForum << kStackoverflow << kBoost;
}

// Hiding or disabling the focused button moves the focus to no other control
// and raises no event: a Space afterwards presses nothing. With no control
// focused, Tab goes to the first control that can take the focus and
// Shift+Tab to the last, wherever the lost one stood.
void EventSourceTest::focus_stays_off_other_controls()
{
    QFETCH(int, focused);
    QFETCH(bool, hide);
    QFETCH(int, also_hidden);
    QFETCH(int, tab);
    QFETCH(int, backtab);
    RunningGame g;
    start(g);
    for (int id : game::kHiddenAtNewGame)
        g.window->set_hidden(id, false);
    if (also_hidden)
        g.window->set_hidden(also_hidden, true);

    const auto lose_focus = [&] {
        g.window->set_hidden(focused, false);
        g.window->set_disabled(focused, false);
        g.control(focused)->setFocus();
        g.drain();
        QCOMPARE(QApplication::focusWidget(), g.control(focused));
        if (hide)
            g.window->set_hidden(focused, true);
        else
            g.window->set_disabled(focused, true);
    };
    lose_focus();
    QCOMPARE(g.window->events().pending(), std::size_t{0});
    for (const game::ControlSpec& c : game::kControlTable)
        QVERIFY2(QApplication::focusWidget() != g.control(c.id), c.name);

    QTest::keyClick(g.main(), Qt::Key_Space);
    const std::vector<game::WindowEvent> events = g.drain();
    for (const game::WindowEvent& e : events)
        QVERIFY2(e.kind != EventKind::Control, qPrintable(QString::number(e.control_id)));

    QTest::keyClick(g.main(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.control(tab));
    lose_focus();
    QTest::keyClick(g.main(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), g.control(backtab));
    lose_focus();
    QTest::keyClick(g.main(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), g.control(tab));
}

void EventSourceTest::tab_keys_in_the_journal_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");  // as the platform's key mapping gives it
    QTest::addColumn<int>("focus");  // where the focus is afterwards
    const QString tab = QStringLiteral("\t");
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Tab types a tab") << int(Qt::Key_Tab) << 0 << tab << kJournal;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << tab << kWin;
    QTest::newRow("Ctrl+Tab, no text") << int(Qt::Key_Tab) << ctrl << QString() << kWin;
    QTest::newRow("Shift+Tab, no text (X11)") << int(Qt::Key_Backtab) << shift << QString() << kWalk;
    QTest::newRow("Shift+Tab with a tab (Windows)") << int(Qt::Key_Backtab) << shift << tab << kWalk;
    QTest::newRow("Shift on the Tab key") << int(Qt::Key_Tab) << shift << tab << kWalk;
    QTest::newRow("Ctrl+Shift+Tab, no text")
        << int(Qt::Key_Backtab) << (ctrl | shift) << QString() << kWalk;
    QTest::newRow("Ctrl+Shift+Tab with a tab") << int(Qt::Key_Backtab) << (ctrl | shift) << tab << kWalk;
}

// Tab types into the journal; Ctrl+Tab moves the focus on, and Shift+Tab,
// with or without Ctrl, moves it back and types nothing, whatever text the
// platform gives the key.
void EventSourceTest::tab_keys_in_the_journal()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, focus);
    RunningGame g;
    start(g);
    QWidget* journal = g.control(kJournal);
    const QString before = g.window->journal()->toPlainText();
    journal->setFocus();
    QTest::sendKeyEvent(QTest::Click, journal, static_cast<Qt::Key>(key), text,
        static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(QApplication::focusWidget(), g.control(focus));
    const QString after = g.window->journal()->toPlainText();
    if (focus == kJournal) {
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(after.count(u'\t'), before.count(u'\t') + 1);
    } else {
        QCOMPARE(after, before);
    }
}

// Focus indicators show once Tab is used or a modifier is held, and go again
// when the window is deactivated.
void EventSourceTest::focus_cues_follow_the_keyboard()
{
    RunningGame g;
    start(g);
    QWidget* main = g.main();
    QTest::mouseClick(g.control(kGoogle), Qt::LeftButton);
    QVERIFY(!main->testAttribute(Qt::WA_KeyboardFocusChange));
    QTest::keyPress(g.control(kGoogle), Qt::Key_Shift);
    QTest::keyRelease(g.control(kGoogle), Qt::Key_Shift);
    QVERIFY(main->testAttribute(Qt::WA_KeyboardFocusChange));

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!main->testAttribute(Qt::WA_KeyboardFocusChange));

    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(main->testAttribute(Qt::WA_KeyboardFocusChange));

    // The journal takes keys itself, so it must not swallow a held modifier.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QTest::mouseClick(g.window->journal()->viewport(), Qt::LeftButton);
    QVERIFY(!main->testAttribute(Qt::WA_KeyboardFocusChange));
    QTest::keyPress(g.control(kJournal), Qt::Key_Control);
    QTest::keyRelease(g.control(kJournal), Qt::Key_Control);
    QVERIFY(main->testAttribute(Qt::WA_KeyboardFocusChange));
}

// An event equal to the newest pending one merges into it; a different one
// between them keeps both.
void EventSourceTest::equal_pending_events_merge()
{
    RunningGame g;
    start(g);
    shell::EventSource& s = g.window->events();
    using Sub = shell::EventSource::Sub;
    s.raise_control(kJournal, Sub::FocusIn);
    s.raise_control(kJournal, Sub::FocusIn);
    QCOMPARE(s.pending(), std::size_t{1});
    s.raise_control(kJournal, Sub::FocusOut);
    s.raise_control(kJournal, Sub::FocusIn);
    QCOMPARE(s.pending(), std::size_t{3});
    s.raise({EventKind::Close, 0}, Sub::None);
    s.raise({EventKind::Close, 0}, Sub::None);
    QCOMPARE(s.pending(), std::size_t{4});
}

// A press after which life is 0: the starvation box shows before any further
// press takes effect, and after OK the new game starts without input.
void EventSourceTest::lethal_press_shows_the_box_first()
{
    RunningGame g;
    start(g);
    const int lines_before = static_cast<int>(g.journal_lines().size());
    g.game.state.life = game::kGaugeMin - 1;  // as if the last action had cost the last point

    QTest::mouseClick(g.control(kGoogle), Qt::LeftButton);
    const std::vector<game::WindowEvent> events = g.drain();

    QCOMPARE(g.messages.size(), std::size_t{1});
    QCOMPARE(g.messages[0].title, shell::to_qstring(game::kDeathTitle));
    QCOMPARE(g.messages[0].text, kStarved);
    QCOMPARE(g.messages[0].owner, g.main());
    // The box came before the death's lines, and the press that found the
    // player dead never reached the rules.
    QVERIFY(g.messages[0].journal_top.endsWith(kWakeUp));
    QCOMPARE(count_of(events, control_event(kGoogle)), 0);

    QCOMPARE(g.game.state.dead_starving, 1);
    QVERIFY(!g.game.state.restart_pending);
    QCOMPARE(g.game.state.life, 10);
    const QStringList lines = g.journal_lines();
    QCOMPARE(static_cast<int>(lines.size()), lines_before + 2 + 4);
    QVERIFY(lines[0].endsWith(kWakeUp));
    QCOMPARE(lines[3], shell::to_qstring(game::testing::build_subject()));
    QCOMPARE(lines[4], QStringLiteral("============="));
    QVERIFY(lines[5].endsWith(QStringLiteral(" Жизн:%1 Погибли от голода").arg(game::kGaugeMin - 1)));
}

// While a box is open the game takes no press, but the journal still reports;
// afterwards an event waits, even when nothing else happened meanwhile.
void EventSourceTest::box_discards_presses_and_leaves_an_event()
{
    RunningGame g;
    start(g);
    QTest::mouseClick(g.control(kWalk), Qt::LeftButton);  // waiting when the box opens
    g.during_message = [&] {
        QTest::mouseClick(g.control(kGoogle), Qt::LeftButton);
        g.control(kJournal)->setFocus();  // the journal's own reports still count
    };
    g.window->show_message(game::kWinTitle, "x");
    const std::vector<game::WindowEvent> events = g.drain();
    QCOMPARE(count_of(events, control_event(kWalk)), 0);
    QCOMPARE(count_of(events, control_event(kGoogle)), 0);
    QVERIFY(count_of(events, control_event(kJournal)) >= 1);

    g.during_message = nullptr;
    QCOMPARE(g.window->events().pending(), std::size_t{0});
    g.window->show_message(game::kWinTitle, "x");
    QVERIFY(g.window->events().pending() > 0);
}

void EventSourceTest::message_box_dismissed_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("OK") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("close box") << 3;
}

// The real box: given title and text, one OK button, no icon, Russian OK,
// and every way of dismissing it ends it; then an event is waiting.
void EventSourceTest::message_box_dismissed()
{
    QFETCH(int, how);
    RunningGame g;
    start(g);
    g.window->set_presenter(&shell::QtWindow::show_box);
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new PicturedButtons(QStyleFactory::create(style)));
    const auto restore = qScopeGuard([&] { QApplication::setStyle(style); });

    // Looked at while open, dismissed the chosen way, checked after return.
    struct Seen {
        bool open = false;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::Warning;
        qsizetype buttons = 0;
        bool button_pictured = true;
        QWidget* owner = nullptr;
        bool modal = false;
    } seen;
    QObject net;  // ends the timers with this test, whatever they captured
    QTimer::singleShot(0, &net, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->buttons().size(),
                !box->buttons().constFirst()->icon().isNull(), box->parentWidget(), box->isModal()};
        switch (how) {
        case 0:
            QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        default:
            box->close();
        }
    });
    // A safety net, so a box that ignores the player fails instead of hanging.
    bool still_open = false;
    QTimer::singleShot(5000, &net, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            still_open = true;
            d->done(0);
        }
    });
    g.window->show_message(game::kDeathTitle, shell::to_utf8(kStarved));
    QVERIFY(seen.open);
    QVERIFY(!still_open);
    QCOMPARE(seen.title, shell::to_qstring(game::kDeathTitle));
    QCOMPARE(seen.text, kStarved);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
    QVERIFY(!seen.button_pictured);
    QCOMPARE(seen.owner, g.main());
    QVERIFY(seen.modal);
    QVERIFY(g.window->events().pending() > 0);
}

// Tab walks the visible buttons and the journal in creation order and wraps;
// Shift+Tab walks back; Space presses the focused button.
void EventSourceTest::tab_order()
{
    RunningGame g;
    start(g);
    // After a new game: Google, noodles, walk, the journal, Win.
    const std::vector<int> order{kGoogle, kNoodles, kWalk, kJournal};
    QTest::keyClick(g.main(), Qt::Key_Tab);
    for (std::size_t i = 0; i < order.size(); ++i) {
        QCOMPARE(QApplication::focusWidget(), g.control(order[i]));
        if (i + 1 < order.size())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(g.control(kJournal), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), g.control(kWalk));

    // Wrapping at both ends.
    g.control(kWin)->setFocus();
    QTest::keyClick(g.control(kWin), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.control(kGoogle));
    QTest::keyClick(g.control(kGoogle), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), g.control(kWin));

    g.drain();
    QTest::keyClick(g.control(kWin), Qt::Key_Space);
    const std::vector<game::WindowEvent> events = g.drain();
    QCOMPARE(count_of(events, control_event(kWin)), 1);
    QVERIFY(index_of(events, other_event()) < index_of(events, control_event(kWin)));
}

// Hidden and disabled buttons are left out of the Tab order.
void EventSourceTest::tab_skips_what_cannot_be_pressed()
{
    RunningGame g;
    start(g);
    g.window->set_disabled(kNoodles, true);
    g.window->set_hidden(kForum, false);  // the forum, right after Google
    g.window->set_disabled(kForum, true);
    g.window->set_hidden(kStackoverflow, false);
    g.control(kGoogle)->setFocus();
    QTest::keyClick(g.control(kGoogle), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.control(kStackoverflow));
    QTest::keyClick(g.control(kStackoverflow), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.control(kWalk));
}

// Enter presses no button: there is no default one.
void EventSourceTest::enter_presses_nothing()
{
    RunningGame g;
    start(g);
    g.control(kGoogle)->setFocus();
    g.drain();
    QTest::keyClick(g.control(kGoogle), Qt::Key_Return);
    QTest::keyClick(g.control(kGoogle), Qt::Key_Enter);
    QTest::keyClick(g.main(), Qt::Key_Return);
    const std::vector<game::WindowEvent> events = g.drain();
    for (const game::WindowEvent& e : events)
        QCOMPARE(e.kind, EventKind::Other);
    QVERIFY(!events.empty());
}

// Another window in front and back again: the focus is where it was.
void EventSourceTest::focus_returns_after_reactivation()
{
    RunningGame g;
    start(g);
    g.control(kWalk)->setFocus();
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(QApplication::focusWidget() != g.control(kWalk));
    g.main()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g.main()));
    QCOMPARE(QApplication::focusWidget(), g.control(kWalk));
}

// The close request gives one `close` event, the rules still see it, the
// loop ends after it and the window has not closed by itself.
void EventSourceTest::close_request_ends_the_loop()
{
    RunningGame g;
    QObject net;  // ends the timers with this test, whatever they captured
    QTimer::singleShot(0, &net, [&] {
        g.main()->close();
        g.main()->close();
    });
    bool timed_out = false;
    QTimer::singleShot(5000, &net, [&] {
        timed_out = true;
        g.window->events().raise({EventKind::Close, 0});
    });
    shell::run_until_close(g.game, g.window->events());
    QVERIFY(!timed_out);
    QVERIFY(g.main()->isVisible());
    // The rules ran on the events before it: the first game has begun.
    QVERIFY(!g.game.state.restart_pending);
    QVERIFY(g.journal_lines().value(0).endsWith(kWakeUp));
    // The second request merged into the first and is all that is left.
    const std::vector<game::WindowEvent> rest = g.drain();
    QCOMPARE(count_of(rest, {EventKind::Close, 0}), 0);
}

// An object deleteLater()'d at the loop's own level, as a handler of the
// game's would, is gone once the loop has waited for the next event.
void EventSourceTest::deferred_delete_runs_in_the_loop()
{
    RunningGame g;
    g.drain();
    QPointer<QObject> doomed = new QObject;
    doomed->deleteLater();
    QObject net;
    QTimer::singleShot(50, &net, [&] { g.window->events().raise({EventKind::Close, 0}); });
    shell::run_until_close(g.game, g.window->events());
    QVERIFY(doomed.isNull());
}

// A stray Ctrl+Z in the journal after a press leaves every line the game
// wrote, the record the player mails; what the player typed since is undone.
void EventSourceTest::ctrl_z_leaves_the_games_lines()
{
    RunningGame g;
    start(g);
    QTest::mouseClick(g.control(game::id(game::Control::Google)), Qt::LeftButton);
    g.drain();
    const QString record = g.window->journal()->toPlainText();
    QCOMPARE(g.journal_lines().size(), 5);

    QPlainTextEdit* journal = g.window->journal();
    QTest::mouseClick(journal->viewport(), Qt::LeftButton);
    g.drain();
    QCOMPARE(QApplication::focusWidget(), journal);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(journal, Qt::Key_Z, Qt::ControlModifier);
    g.drain();
    QCOMPARE(journal->toPlainText(), record);

    journal->moveCursor(QTextCursor::End);
    QTest::keyClicks(journal, QStringLiteral("my"));
    g.drain();
    QCOMPARE(journal->toPlainText(), record + QStringLiteral("my"));
    QTest::keyClick(journal, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(journal, Qt::Key_Z, Qt::ControlModifier);
    g.drain();
    QCOMPARE(journal->toPlainText(), record);
}

QTEST_MAIN(EventSourceTest)
#include "event_source_test.moc"
