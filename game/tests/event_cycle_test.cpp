// The per-event cycle on the in-memory window: the first game, deaths and the
// restart, the virus, the hunger rescue, the work lock, and the shared helpers.
#include "game/actions.h"
#include "game/controls.h"
#include "game/event_cycle.h"
#include "game/prices.h"
#include "game/testing/build.h"
#include "game/testing/window_model.h"
#include "press_check.h"

#include <QTest>

#include <limits>
#include <vector>

using namespace game;
using game::testing::Harness;

namespace {

const QString kWakeUp = "Просыпаемся за компом и решаем загуглить, как стать вебмастером";
const QString kPlea = "Пожалуйста, даже если не доиграете до конца, отправьте мне журнал игры на почту";
const QString kSubject = game::testing::build_subject();
// The one stamp each expected status line carries, since the harness's clock is fixed and no test
// here moves it.
const QString kStamp = "2024.03.07 09:05:03";

// The text is filled in last, so a percent sign and digit inside it cannot be taken for a
// placeholder. Day 0, money 0, mood 10 and life 10 give "День:0 $:0 Настр:10 Жизн:10 " after the
// stamp, then the text.
QString status(qint32 day, qint32 money, qint32 mood, qint32 life, const QString& text)
{
    return QString("%1 День:%2 $:%3 Настр:%4 Жизн:%5 %6")
        .arg(kStamp).arg(day).arg(money).arg(mood).arg(life).arg(text);
}

// Newest first, as the window keeps its lines: the game writes the subject first and the wake-up
// line last. The address is read from the game itself, so it is not repeated here.
QStringList header(const Harness& h)
{
    return {status(0, 0, 10, 10, kWakeUp), kPlea, h.game.contact_address, kSubject};
}

// The values a fresh game has, on top of the fields that survive it.
GameState fresh_game(GameState kept)
{
    // Starting from a copy means that a field not set below is expected to survive a restart. A
    // new field of the state that a new game resets has to be added here.
    GameState s = kept;
    s.day = 0;
    s.money = 0;
    s.mood = 10;
    s.life = 10;
    s.text_count = s.html_count = s.design_count = 0;
    // Not 0, which would switch the lock's refresh off: 1 holds the work controls through day 0
    // and frees them on day 1.
    s.work_lock_until = 1;
    s.boost_until = 1;
    s.restart_pending = false;
    s.google_visits = s.forum_visits = s.stackoverflow_visits = 0;
    s.friend_visits = s.github_visits = s.conference_visits = 0;
    s.has_backup = s.has_domain = s.has_hosting = false;
    return s;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in `_data` supplies the rows for the
// test it is named after. The tests share no state: those that need a game build their own, so
// they can run alone or in any order.
class EventCycleTest : public QObject {
    Q_OBJECT
private slots:
    void first_event_starts_first_game();
    void deaths_data();
    void deaths();
    void next_game_keeps_only_kept_fields();
    void virus_data();
    void virus();
    void hunger_rescue_shows_friend();
    void work_lock_refreshed_on_every_event();
    void pay_data();
    void pay();
    void advance_day_streak_data();
    void advance_day_streak();
    void multiplier_and_stock();
    void counters_saturate();
    void control_groups();
    void captions_from_the_record();
    void every_button_but_none_else_has_an_action();
};

// The header appears without input; the friend flashes up and is hidden at once.
void EventCycleTest::first_event_starts_first_game()
{
    // Start-up without the first event, so that recording is on before anything the first event
    // does to the window.
    Harness h(false);
    h.window.record = true;
    // The start mood of 10 is therefore set by the first event and not by start-up.
    QCOMPARE(h.state().mood, 0);
    h.other();

    QCOMPARE(h.window.lines(), header(h));
    QVERIFY(h.window.messages().empty());
    QVERIFY(!h.state().restart_pending);
    // The log is searched for whole entries, "op id value": control 3 is shown by "hidden 3 0" and
    // hidden by "hidden 3 1".
    const qsizetype shown = h.window.calls.indexOf("hidden 3 0");
    QVERIFY(shown >= 0);
    // Fails also when the hide is missing, because `indexOf` then gives -1, which is below any
    // position found.
    QVERIFY(h.window.calls.indexOf("hidden 3 1") > shown);
    for (int id = 1; id <= kControlCount; ++id) {
        QCOMPARE(h.window.hidden(id), in_group(id, Hidden));
        // One way only: a control under the work lock may be disabled here, while a control
        // outside that group must not be.
        QVERIFY(!h.window.disabled(id) || in_group(id, WorkLock));
    }
    QCOMPARE(h.window.get_caption(id(Control::Backup)), QString("Backup: N"));
    QCOMPARE(h.window.get_caption(id(Control::Text)), QString("Text: 0"));
}

void EventCycleTest::deaths_data()
{
    QTest::addColumn<int>("mood");
    QTest::addColumn<int>("life");
    // An empty box text marks a row in which the player lives; the test then expects no message
    // and stops early.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("line");
    // The four death counters expected afterwards. A fresh harness has them at 0, so a deadly row
    // has a single 1 among them.
    QTest::addColumn<int>("bored");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("starving");
    QTest::addColumn<int>("overeat");
    const QString bored = "Сдохли от скуки. Это вот такой значек: Нстр Ничего страшного в смерти нет, каждый вебмастер знает о реинкарнации. Начните заново";
    const QString fun = "Умерли от передоза положительных эмоций. Каждый вебмастер желает знать где сидит фазан. Начните заново";
    const QString starving = "Погибли от голода. Don't starve. Ничего страшного, каждый вебмастер знает о реинкарнации. Начните заново";
    const QString overeat = "Куда столько жрать? Загнулись от разрыва желудка. Ничего страшного, каждый вебмастер знает о реинкарнации. Начните заново";
    // Just past each end of the band, and further out.
    const int below = kGaugeMin - 1;
    const int above = kGaugeMax + 1;
    // In the rows with one bad gauge the other stands at 5, inside the band, so the cause of death
    // is certain.
    QTest::addRow("mood %d: boredom", below) << below << 5 << bored << "Сдохли от скуки" << 1 << 0 << 0 << 0;
    QTest::addRow("mood %d: fun overdose", above) << above << 5 << fun << "Умерли со смеху" << 0 << 1 << 0 << 0;
    QTest::addRow("life %d: starvation", below) << 5 << below << starving << "Погибли от голода" << 0 << 0 << 1 << 0;
    QTest::addRow("life %d: overeating", above + 8) << 5 << above + 8 << overeat << "Загнулись от переедания" << 0 << 0 << 0 << 1;
    // From here both gauges are out of the band. Mood has to decide, whichever way life is wrong,
    // and life's counter must stay at 0.
    QTest::newRow("boredom before starvation") << below - 3 << below << bored << "Сдохли от скуки" << 1 << 0 << 0 << 0;
    QTest::newRow("boredom before overeating") << below << above << bored << "Сдохли от скуки" << 1 << 0 << 0 << 0;
    QTest::newRow("fun before starvation") << above << below << fun << "Умерли со смеху" << 0 << 1 << 0 << 0;
    QTest::newRow("fun before overeating") << above + 19 << above << fun << "Умерли со смеху" << 0 << 1 << 0 << 0;
    // Both ends of the band are alive, for either gauge.
    QTest::addRow("mood %d, life %d: alive", kGaugeMin, kGaugeMax) << kGaugeMin << kGaugeMax << QString() << QString() << 0 << 0 << 0 << 0;
    // The mirror of the row before, so that each gauge is tried at both of its ends.
    QTest::addRow("mood %d, life %d: alive", kGaugeMax, kGaugeMin) << kGaugeMax << kGaugeMin << QString() << QString() << 0 << 0 << 0 << 0;
}

// The box comes first, then the counter, the death line and the separator;
// the next event of any kind starts the new game on top of them.
void EventCycleTest::deaths()
{
    QFETCH(int, mood);
    QFETCH(int, life);
    QFETCH(QString, box);
    QFETCH(QString, line);
    Harness h;
    h.state().day = 7;
    h.state().mood = mood;
    h.state().life = life;
    // Stays -1 if no box opens, which no line count can equal.
    qsizetype lines_at_box = -1;
    // Runs while the box would be open, so it catches how many lines the journal had at that
    // moment. A count equal to `before` shows that the death line was not yet written.
    h.window.on_message = [&](const auto&) { lines_at_box = h.window.lines().size(); };
    const qsizetype before = h.window.lines().size();

    // A single event, without the `other` that `press` sends first. The gauges are judged before
    // the control acts, so in a deadly row Google does nothing: the death line still shows day 7
    // with the mood and life set above. A second event would judge the gauges again after the
    // press had changed them.
    h.control(id(Control::Google));

    QFETCH(int, bored);
    QFETCH(int, fun);
    QFETCH(int, starving);
    QFETCH(int, overeat);
    QCOMPARE(h.state().dead_bored, bored);
    QCOMPARE(h.state().dead_fun, fun);
    QCOMPARE(h.state().dead_starving, starving);
    QCOMPARE(h.state().dead_overeat, overeat);
    if (box.isEmpty()) {
        QVERIFY(h.window.messages().empty());
        QVERIFY(!h.state().restart_pending);
        return;
    }
    QCOMPARE(h.window.messages().size(), std::size_t{1});
    QCOMPARE(h.window.messages()[0].title, QString("Костлявая"));
    QCOMPARE(h.window.messages()[0].text, box);
    QCOMPARE(lines_at_box, before);
    QCOMPARE(h.window.lines().size(), before + 2);
    // The separator is written last and so stands on top, with the death line under it at index 1.
    QCOMPARE(h.window.lines()[0], QString("============="));
    QCOMPARE(h.window.lines()[1], status(7, 0, mood, life, line));
    QVERIFY(h.state().restart_pending);

    h.other();
    // Four header lines, then the separator of the death just past: the journal is not cleared
    // between games.
    QCOMPARE(h.window.lines().mid(0, 5), header(h) << "=============");
    // Still one box: the restart clears the pending state without counting the same death again.
    QCOMPARE(h.window.messages().size(), std::size_t{1});
    QCOMPARE(h.state().day, 0);
}

// A death resets the game but keeps prices, club visits, the boost toggle,
// the streak and the death counters.
void EventCycleTest::next_game_keeps_only_kept_fields()
{
    Harness h;
    GameState& s = h.state();
    // `price` is a pointer to a member of the state, so this lowers each work price in turn. The
    // restart must leave them lowered.
    for (const WorkPrice& p : kWorkPrices)
        s.*(p.price) = p.discounted;
    s.club_visits = 3;
    s.boost_on = true;
    // The flag was set directly, which does not touch the window, so its caption is set by hand to
    // match. The same holds for the three flags further down.
    h.window.set_caption(id(Control::Boost), "Boost: Y");
    // Proved at the end of the test, where a day spent on control 5 must count as a repeat.
    s.last_action = 5;
    s.dead_bored = 2;
    s.dead_fun = 1;
    s.dead_overeat = 4;
    s.day = 17;
    s.money = 1234;
    add_texts(h.game, 2);
    add_designs(h.game, 1);
    s.google_visits = 13;
    s.forum_visits = 10;
    s.friend_visits = 3;
    s.stackoverflow_visits = 2;
    s.github_visits = 6;
    s.conference_visits = 4;
    s.work_lock_until = 20;
    s.boost_until = 25;
    s.has_backup = s.has_domain = s.has_hosting = true;
    h.window.set_caption(id(Control::Backup), "Backup: Y");
    h.window.set_caption(id(Control::Domain), "Domain: Y");
    h.window.set_caption(id(Control::Hosting), "Hosting: Y");
    // Control 8 is disabled too but is not among those checked afterwards: it belongs to the work
    // lock, which holds it on day 0 of the new game.
    for (int c : {1, 8, 12, 13})
        h.window.set_disabled(c, true);
    // Shown first, so that finding them hidden later is the restart's doing.
    for (int c : kHiddenAtNewGame)
        h.window.set_hidden(c, false);
    // Only life leaves the band, so the death is by starvation and the other three counters must
    // stay as set.
    s.life = kGaugeMin - 1;

    // A copy, taken once everything is set: `s` refers to the live state and would change with the
    // events below. The one thing the death itself adds is the starvation counter, from 0 to 1.
    GameState kept = s;
    kept.dead_starving = 1;
    h.other();  // death
    h.other();  // new game

    CHECK_STATE(h.state(), fresh_game(kept));
    QCOMPARE(h.window.get_caption(id(Control::Boost)), QString("Boost: Y"));
    QCOMPARE(h.window.get_caption(id(Control::Backup)), QString("Backup: N"));
    QCOMPARE(h.window.get_caption(id(Control::Domain)), QString("Domain: N"));
    QCOMPARE(h.window.get_caption(id(Control::Hosting)), QString("Hosting: N"));
    QCOMPARE(h.window.get_caption(id(Control::Text)), QString("Text: 0"));
    QCOMPARE(h.window.get_caption(id(Control::Design)), QString("Design: 0"));
    for (int c : kHiddenAtNewGame)
        QVERIFY(h.window.hidden(c));
    // Enabling is part of a new game, as these were disabled by hand above.
    for (int c : {1, 12, 13})
        QVERIFY(!h.window.disabled(c));

    // The streak survives the restart.
    QVERIFY(advance_day(h.game, 5));
}

void EventCycleTest::virus_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("backup");
    // A strike moves the day on by one, 30 to 31, so the next event no longer finds a multiple of
    // 30. Without that step the virus would strike on every event until the player pressed
    // something.
    QTest::addColumn<int>("day_after");
    QTest::addColumn<QString>("line");
    const QString wiped = "Злобные вирусы уничтожили все результаты вашей работы: тексты, дизайн, код";
    const QString safe = "У вас есть бекап. Вирусы ничего вам не сделали";
    QTest::newRow("day 30, no backup") << 30 << false << 31 << wiped;
    QTest::newRow("day 60, with backup") << 60 << true << 61 << safe;
    // Day 60 without a backup shows that later multiples strike as hard as the first.
    QTest::newRow("day 60, no backup") << 60 << false << 61 << wiped;
    QTest::newRow("day 29: no strike") << 29 << false << 29 << QString();
    QTest::newRow("day 31: no strike") << 31 << false << 31 << QString();
}

// Once per multiple of 30, no life taken, stock kept only with a backup.
void EventCycleTest::virus()
{
    QFETCH(int, day);
    QFETCH(bool, backup);
    QFETCH(int, day_after);
    QFETCH(QString, line);
    Harness h;
    GameState& s = h.state();
    s.day = day;
    s.has_backup = backup;
    // Any value a fresh game would not have serves here. It must come through unchanged: the day
    // lost to the virus is not a press and must not break or make a streak.
    s.last_action = 27;
    // The day has to be set before the stock. A fresh game's boost ends on day 1, so on day 29 or
    // later the amounts are added once and not doubled, and the counts below are exactly 1 and 2.
    add_texts(h.game, 1);
    add_html(h.game, 2);
    const qsizetype before = h.window.lines().size();

    h.other();
    h.other();  // a second event must not strike again

    QCOMPARE(s.day, day_after);
    QCOMPARE(s.life, 10);
    QCOMPARE(s.last_action, 27);
    const bool struck = !line.isEmpty();
    // One line in all, although two events were sent.
    QCOMPARE(h.window.lines().size(), before + (struck ? 1 : 0));
    if (struck)
        QCOMPARE(h.window.lines()[0], line);
    // Both conditions matter: a backup keeps the stock, and so does a day without a strike.
    const bool wiped = struck && !backup;
    QCOMPARE(s.text_count, wiped ? 0 : 1);
    QCOMPARE(s.html_count, wiped ? 0 : 2);
    QCOMPARE(h.window.get_caption(id(Control::Html)), wiped ? QString("Html: 0") : QString("Html: 2"));
}

// Life 2 or below shows the friend even if never revealed.
void EventCycleTest::hunger_rescue_shows_friend()
{
    Harness h;
    // The nearest value that must not bring the friend out; the next step down, 2, must.
    h.state().life = 3;
    h.other();
    QVERIFY(h.window.hidden(id(Control::Friend)));
    h.state().life = 2;
    h.other();
    QVERIFY(!h.window.hidden(id(Control::Friend)));
}

// The lock sets 5-8 on every event whatever they were; 0 never refreshes it.
void EventCycleTest::work_lock_refreshed_on_every_event()
{
    Harness h;
    GameState& s = h.state();
    s.work_lock_until = 5;
    // Day 3 is before the lock's end on day 5, so the next event disables the four work controls.
    s.day = 3;
    h.other();
    for (int c = 5; c <= 8; ++c)
        QVERIFY(h.window.disabled(c));
    // Buying text is outside the locked group and stays open during the lock.
    QVERIFY(!h.window.disabled(id(Control::BuyText)));

    // The end is exclusive: on day 5 itself a lock until 5 no longer holds.
    s.day = 5;
    h.other();
    for (int c = 5; c <= 8; ++c)
        QVERIFY(!h.window.disabled(c));

    // Disabled by hand with no change of day or lock. The next event enables it again, so the
    // state is written on each event and not only when the lock ends.
    h.window.set_disabled(id(Control::Html), true);
    h.other();
    QVERIFY(!h.window.disabled(id(Control::Html)));

    // A backup keeps its own button disabled once the lock is over.
    s.has_backup = true;
    h.other();
    QVERIFY(h.window.disabled(id(Control::Backup)));
    QVERIFY(!h.window.disabled(id(Control::Design)));

    // With 0 the event leaves these controls as it finds them, so the one disabled by hand stays
    // disabled.
    s.work_lock_until = 0;
    h.window.set_disabled(id(Control::Html), true);
    h.other();
    QVERIFY(h.window.disabled(id(Control::Html)));
}

void EventCycleTest::pay_data()
{
    QTest::addColumn<int>("money");
    // Negative is a charge and positive is income.
    QTest::addColumn<int>("amount");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("money_after");
    QTest::addColumn<QString>("line");
    constexpr int max = std::numeric_limits<qint32>::max();
    constexpr int min = std::numeric_limits<qint32>::min();
    QTest::newRow("exactly enough") << 100 << -100 << true << 0 << QString();
    QTest::newRow("one short") << 99 << -100 << false << 99 << "Недостаточно денег нужно $100";
    QTest::newRow("receive") << 100 << 200 << true << 300 << QString();
    // 2147483637 plus 2400 does not fit 32 bits, so the money stops at 2147483647.
    QTest::newRow("receive saturates") << max - 10 << 2400 << true << max << QString();
    // The smallest 32-bit number has no positive counterpart in 32 bits. The line must still name
    // 2147483648, so the amount has to be negated in a wider type.
    QTest::newRow("largest charge refused") << 5 << min << false << 5 << "Недостаточно денег нужно $2147483648";
}

// A charge larger than the cash is refused with its own line; money never wraps.
void EventCycleTest::pay()
{
    QFETCH(int, money);
    QFETCH(int, amount);
    QFETCH(bool, done);
    QFETCH(int, money_after);
    QFETCH(QString, line);
    Harness h;
    h.state().money = money;
    const qsizetype before = h.window.lines().size();
    // Qualified because inside this class plain `pay` names the test slot.
    QCOMPARE(game::pay(h.game, amount), done);
    QCOMPARE(h.state().money, money_after);
    if (line.isEmpty()) {
        QCOMPARE(h.window.lines().size(), before);
    } else {
        QCOMPARE(h.window.lines().size(), before + 1);
        // The refusal shows the money as it was and costs no day, mood or life.
        QCOMPARE(h.window.lines()[0], status(0, money, 10, 10, line));
    }
}

void EventCycleTest::advance_day_streak_data()
{
    QTest::addColumn<std::vector<int>>("controls");
    QTest::addColumn<std::vector<bool>>("repeats");
    QTest::addColumn<int>("mood");
    // Each repeat takes one from the starting mood of 10, so one repeat leaves 9 and two leave 8.
    // The first call is no repeat, since a fresh game's last action is not control 5.
    QTest::newRow("same control twice") << std::vector<int>{5, 5} << std::vector<bool>{false, true} << 9;
    QTest::newRow("three in a row") << std::vector<int>{5, 5, 5} << std::vector<bool>{false, true, true} << 8;
    // Only the control just before counts: 5 after 6 is no repeat, although 5 came earlier, and
    // the mood stays 10.
    QTest::newRow("another control between") << std::vector<int>{5, 6, 5}
                                            << std::vector<bool>{false, false, false} << 10;
}

// One day and one life per call; a repeat of the previous control costs mood.
void EventCycleTest::advance_day_streak()
{
    QFETCH(std::vector<int>, controls);
    QFETCH(std::vector<bool>, repeats);
    QFETCH(int, mood);
    Harness h;
    std::vector<bool> got;
    for (int c : controls)
        got.push_back(advance_day(h.game, c));
    QCOMPARE(got, repeats);
    QCOMPARE(h.state().mood, mood);
    // Three calls, for example, give day 3 and life 7, whether or not they were repeats.
    QCOMPARE(h.state().day, static_cast<int>(controls.size()));
    QCOMPARE(h.state().life, 10 - static_cast<int>(controls.size()));
    QCOMPARE(h.state().last_action, controls.back());
}

// The boost doubles up to and including its last day; stock captions follow.
void EventCycleTest::multiplier_and_stock()
{
    Harness h;
    GameState& s = h.state();
    s.day = 40;
    s.boost_until = 50;
    QCOMPARE(multiplier(s), 2);
    // The return value is what was really added, boost included: 1 becomes 2 and 2 becomes 4,
    // which makes the 6 in the caption.
    QCOMPARE(add_texts(h.game, 1), 2);
    QCOMPARE(add_texts(h.game, 2), 4);
    QCOMPARE(h.window.get_caption(id(Control::Text)), QString("Text: 6"));
    s.day = 50;
    QCOMPARE(multiplier(s), 2);
    s.day = 51;
    QCOMPARE(multiplier(s), 1);
    // Stock is not held at zero: taking one design from none leaves -1, and the caption shows it.
    QCOMPARE(add_designs(h.game, -1), -1);
    QCOMPARE(h.window.get_caption(id(Control::Design)), QString("Design: -1"));
    // Counts and captions are reset together, so the window never shows stock that is gone.
    reset_stock(h.game);
    QCOMPARE(s.text_count, 0);
    QCOMPARE(h.window.get_caption(id(Control::Text)), QString("Text: 0"));
}

// Counters pinned at the 32-bit limits stay there instead of wrapping.
void EventCycleTest::counters_saturate()
{
    constexpr qint32 max = std::numeric_limits<qint32>::max();
    Harness h;
    GameState& s = h.state();
    s.day = max;
    // The stock is written directly, so the caption is stale until `add_texts` runs. It must
    // refresh the caption even though the count does not move.
    s.text_count = max;
    advance_day(h.game, 5);
    QCOMPARE(s.day, max);
    QCOMPARE(add_texts(h.game, 1), 0);  // pinned: nothing could be added
    QCOMPARE(s.text_count, max);
    QCOMPARE(h.window.get_caption(id(Control::Text)), QString("Text: 2147483647"));
    // The lower end is held as well as the upper.
    QCOMPARE(sat_add(std::numeric_limits<qint32>::min(), -1), std::numeric_limits<qint32>::min());
}

// The groups the rules walk, as the table marks them: 1-24 hidden at a new
// game, 1-31 in the manual (and enabled at a new game), 5-8 under the lock.
void EventCycleTest::control_groups()
{
    // Copied into vectors so that a group can be compared whole: the same ids, in ascending order,
    // with none missing or extra.
    auto ids = [](const auto& group) { return std::vector<int>(group.begin(), group.end()); };
    auto range = [](int first, int last) {
        std::vector<int> r;
        for (int c = first; c <= last; ++c)
            r.push_back(c);
        return r;
    };
    QCOMPARE(ids(kHiddenAtNewGame), range(1, 24));
    QCOMPARE(ids(kManual), range(1, 31));
    QCOMPARE(ids(kWorkLocked), range(5, 8));
    // The manual stops at 31, so controls 32 and 33 are in none of the three groups.
    QCOMPARE(kControlCount, 33);
    QVERIFY(!find_control(0));
    QVERIFY(!find_control(kNoSuchControl));
}

// The captions the record gives at program start are the table's first
// captions; set later, they follow the count or the flag.
void EventCycleTest::captions_from_the_record()
{
    // A state alone, with no window or event, is enough, because `caption` works from the record.
    GameState s;
    for (const Stock& st : kStocks)
        QCOMPARE(caption(s, st), QString::fromUtf8(find_control(id(st.control))->caption));
    // Each flag starts false, so the table's first captions have to read N.
    for (const Flag& f : {kBackupFlag, kDomainFlag, kHostingFlag, kBoostFlag})
        QCOMPARE(caption(s, f), QString::fromUtf8(find_control(id(f.control))->caption));
    s.html_count = -1;
    s.has_hosting = true;
    QCOMPARE(caption(s, kHtml), QString("Html: -1"));
    QCOMPARE(caption(s, kHostingFlag), QString("Hosting: Y"));
    // Turning hosting on must not show in another flag's caption.
    QCOMPARE(caption(s, kBoostFlag), QString("Boost: N"));
}

// The rules files' parts of the dispatch table cover every button; labels,
// the journal and identifiers that name no control have no action.
void EventCycleTest::every_button_but_none_else_has_an_action()
{
    // Comparing the two truths catches both mistakes: a button without an action, and a label or
    // text box with one. The control's name is printed on failure.
    for (const ControlSpec& c : kControlTable)
        QVERIFY2((action_for(c.id) != nullptr) == (c.kind == ControlKind::Button), c.name);
    for (int none : {0, -1, kNoSuchControl})
        QVERIFY(!action_for(none));
}

// A main without a GUI application is enough, as the window is only a model in memory. The moc
// file is included below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(EventCycleTest)
#include "event_cycle_test.moc"
