// The per-event cycle on the in-memory window: the first game, deaths and the
// restart, the virus, the hunger rescue, the work lock, and the shared helpers.
#include "game/actions.h"
#include "game/controls.h"
#include "game/deaths.h"
#include "game/event_cycle.h"
#include "game/work_kinds.h"
#include "game/testing/build.h"
#include "game/testing/window_model.h"
#include "journal/decimal.h"
#include "journal/journal_writer.h"
#include "press_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

using namespace game;
using game::testing::Harness;

namespace {

const std::string kWakeUp = "Просыпаемся за компом и решаем загуглить, как стать вебмастером";
const std::string kPlea = "Пожалуйста, даже если не доиграете до конца, отправьте мне журнал игры на почту";
const std::string kSubject = game::testing::build_subject();
// A status line as the journal writes it at the harness's pinned time.
std::string status(std::int32_t day, std::int32_t money, std::int32_t mood, std::int32_t life, const std::string& text)
{
    return journal::status_line(seam::FixedClock().now(), {day, money, mood, life}, text);
}

// A call the recording window logs for the friend's visibility.
std::string friend_hidden(bool hidden)
{
    return "hidden " + journal::decimal(id(Control::Friend)) + (hidden ? " 1" : " 0");
}

std::vector<std::string> header(const Harness& h)
{
    return {status(0, 0, 10, 10, kWakeUp), kPlea, h.game.contact_address, kSubject};
}

// Up to `count` journal lines from `from`, newest first, as a list to compare.
std::vector<std::string> lines_at(const std::deque<std::string>& lines, std::size_t from, std::size_t count)
{
    const std::size_t begin = std::min(from, lines.size());
    const std::size_t end = std::min(begin + count, lines.size());
    return {lines.begin() + static_cast<std::ptrdiff_t>(begin), lines.begin() + static_cast<std::ptrdiff_t>(end)};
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

// The header appears without input; the friend flashes up and is hidden at once.
TEST(EventCycle, FirstEventStartsFirstGame)
{
    Harness h(false);
    h.window.record = true;
    EXPECT_EQ(h.state().mood, 0);
    h.other();

    EXPECT_EQ(lines_at(h.window.lines(), 0, h.window.lines().size()), header(h));
    EXPECT_TRUE(h.window.messages().empty());
    EXPECT_FALSE(h.state().restart_pending);
    const std::vector<std::string>& calls = h.window.calls;
    const auto shown = std::find(calls.begin(), calls.end(), friend_hidden(false));
    ASSERT_NE(shown, calls.end());
    EXPECT_NE(std::find(shown, calls.end(), friend_hidden(true)), calls.end());
    EXPECT_EQ(std::find(calls.begin(), shown, friend_hidden(true)), shown);
    for (int c = 1; c <= kControlCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(h.window.hidden(c), in_group(c, Hidden));
        EXPECT_TRUE(!h.window.disabled(c) || in_group(c, WorkLock));
    }
    EXPECT_EQ(h.window.get_caption(id(Control::Backup)), "Backup: N");
    EXPECT_EQ(h.window.get_caption(id(Control::Text)), "Text: 0");
}

namespace {

struct DeathRow {
    std::string name;
    std::int32_t mood, life;
    std::string box, line;  // both empty: alive
    std::int32_t bored, fun, starving, overeat;
};

// The box comes first, then the counter, the death line and the separator;
// the next event of any kind starts the new game on top of them.
void check_death(const DeathRow& row)
{
    Harness h;
    h.state().day = 7;
    h.state().mood = row.mood;
    h.state().life = row.life;
    std::ptrdiff_t lines_at_box = -1;
    h.window.on_message = [&](const auto&) { lines_at_box = static_cast<std::ptrdiff_t>(h.window.lines().size()); };
    const std::size_t before = h.window.lines().size();

    h.control(id(Control::Google));

    EXPECT_EQ(h.state().dead_bored, row.bored);
    EXPECT_EQ(h.state().dead_fun, row.fun);
    EXPECT_EQ(h.state().dead_starving, row.starving);
    EXPECT_EQ(h.state().dead_overeat, row.overeat);
    if (row.box.empty()) {
        EXPECT_TRUE(h.window.messages().empty());
        EXPECT_FALSE(h.state().restart_pending);
        return;
    }
    ASSERT_EQ(h.window.messages().size(), std::size_t{1});
    EXPECT_EQ(h.window.messages()[0].title, kDeathTitle);
    EXPECT_EQ(h.window.messages()[0].text, row.box);
    EXPECT_EQ(lines_at_box, static_cast<std::ptrdiff_t>(before));
    ASSERT_EQ(h.window.lines().size(), before + 2);
    EXPECT_EQ(h.window.lines()[0], "=============");
    EXPECT_EQ(h.window.lines()[1], status(7, 0, row.mood, row.life, row.line));
    EXPECT_TRUE(h.state().restart_pending);

    h.other();
    std::vector<std::string> restarted = header(h);
    restarted.push_back("=============");
    EXPECT_EQ(lines_at(h.window.lines(), 0, 5), restarted);
    EXPECT_EQ(h.window.messages().size(), std::size_t{1});
    EXPECT_EQ(h.state().day, 0);
}

}  // namespace

TEST(EventCycle, Deaths)
{
    const std::string bored = "Сдохли от скуки. Это вот такой значек: Нстр Ничего страшного в смерти нет, каждый вебмастер знает о реинкарнации. Начните заново";
    const std::string fun = "Умерли от передоза положительных эмоций. Каждый вебмастер желает знать где сидит фазан. Начните заново";
    const std::string starving = "Погибли от голода. Don't starve. Ничего страшного, каждый вебмастер знает о реинкарнации. Начните заново";
    const std::string overeat = "Куда столько жрать? Загнулись от разрыва желудка. Ничего страшного, каждый вебмастер знает о реинкарнации. Начните заново";
    // Just past each end of the band, and further out.
    const std::int32_t below = kGaugeMin - 1;
    const std::int32_t above = kGaugeMax + 1;
    const auto n = [](std::int32_t v) { return journal::decimal(v); };
    const DeathRow rows[] = {
        {"mood " + n(below) + ": boredom", below, 5, bored, "Сдохли от скуки", 1, 0, 0, 0},
        {"mood " + n(above) + ": fun overdose", above, 5, fun, "Умерли со смеху", 0, 1, 0, 0},
        {"life " + n(below) + ": starvation", 5, below, starving, "Погибли от голода", 0, 0, 1, 0},
        {"life " + n(above + 8) + ": overeating", 5, above + 8, overeat, "Загнулись от переедания", 0, 0, 0, 1},
        {"boredom before starvation", below - 3, below, bored, "Сдохли от скуки", 1, 0, 0, 0},
        {"boredom before overeating", below, above, bored, "Сдохли от скуки", 1, 0, 0, 0},
        {"fun before starvation", above, below, fun, "Умерли со смеху", 0, 1, 0, 0},
        {"fun before overeating", above + 19, above, fun, "Умерли со смеху", 0, 1, 0, 0},
        // Both ends of the band are alive, for either gauge.
        {"mood " + n(kGaugeMin) + ", life " + n(kGaugeMax) + ": alive", kGaugeMin, kGaugeMax, "", "", 0, 0, 0, 0},
        {"mood " + n(kGaugeMax) + ", life " + n(kGaugeMin) + ": alive", kGaugeMax, kGaugeMin, "", "", 0, 0, 0, 0},
    };
    for (const DeathRow& row : rows) {
        SCOPED_TRACE(row.name);
        check_death(row);
    }
}

// A death resets the game but keeps prices, club visits, the boost toggle,
// the streak and the death counters.
TEST(EventCycle, NextGameKeepsOnlyKeptFields)
{
    Harness h;
    GameState& s = h.state();
    for (const WorkKind& w : kWorkKinds)
        s.*(w.price) = w.discounted;
    s.club_visits = 3;
    s.boost_on = true;
    h.window.set_caption(id(Control::Boost), "Boost: Y");
    s.last_action = id(Control::Text);
    s.dead_bored = 2;
    s.dead_fun = 1;
    s.dead_overeat = 4;
    s.day = 17;
    s.money = 1234;
    add_stock(h.game, kTextWork.stock, 2);
    add_stock(h.game, kDesignWork.stock, 1);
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
    for (Control c : {Control::Forum, Control::Backup, Control::Domain, Control::Hosting})
        h.window.set_disabled(id(c), true);
    for (int c : kHiddenAtNewGame)
        h.window.set_hidden(c, false);
    s.life = kGaugeMin - 1;

    GameState kept = s;
    kept.dead_starving = 1;
    h.other();  // death
    h.other();  // new game

    CHECK_STATE(h.state(), fresh_game(kept));
    EXPECT_EQ(h.window.get_caption(id(Control::Boost)), "Boost: Y");
    EXPECT_EQ(h.window.get_caption(id(Control::Backup)), "Backup: N");
    EXPECT_EQ(h.window.get_caption(id(Control::Domain)), "Domain: N");
    EXPECT_EQ(h.window.get_caption(id(Control::Hosting)), "Hosting: N");
    EXPECT_EQ(h.window.get_caption(id(Control::Text)), "Text: 0");
    EXPECT_EQ(h.window.get_caption(id(Control::Design)), "Design: 0");
    for (int c : kHiddenAtNewGame)
        EXPECT_TRUE(h.window.hidden(c)) << "control " << c;
    for (Control c : {Control::Forum, Control::Domain, Control::Hosting})
        EXPECT_FALSE(h.window.disabled(id(c))) << "control " << id(c);

    // The streak survives the restart.
    EXPECT_TRUE(advance_day(h.game, id(Control::Text)));
}

// Once per multiple of 30, no life taken, stock kept only with a backup.
TEST(EventCycle, Virus)
{
    const std::string wiped_line = "Злобные вирусы уничтожили все результаты вашей работы: тексты, дизайн, код";
    const std::string safe = "У вас есть бекап. Вирусы ничего вам не сделали";
    const struct {
        const char* name;
        std::int32_t day;
        bool backup;
        std::int32_t day_after;
        std::string line;  // empty: no strike
    } rows[] = {
        {"day 30, no backup", 30, false, 31, wiped_line},
        {"day 60, with backup", 60, true, 61, safe},
        {"day 60, no backup", 60, false, 61, wiped_line},
        {"day 29: no strike", 29, false, 29, ""},
        {"day 31: no strike", 31, false, 31, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness h;
        GameState& s = h.state();
        s.day = row.day;
        s.has_backup = row.backup;
        s.last_action = id(Control::Noodles);
        add_stock(h.game, kTextWork.stock, 1);
        add_stock(h.game, kHtmlWork.stock, 2);
        const std::size_t before = h.window.lines().size();

        h.other();
        h.other();  // a second event must not strike again

        EXPECT_EQ(s.day, row.day_after);
        EXPECT_EQ(s.life, 10);
        EXPECT_EQ(s.last_action, id(Control::Noodles));
        const bool struck = !row.line.empty();
        EXPECT_EQ(h.window.lines().size(), before + (struck ? 1 : 0));
        if (struck) {
            ASSERT_FALSE(h.window.lines().empty());
            EXPECT_EQ(h.window.lines()[0], row.line);
        }
        const bool wiped = struck && !row.backup;
        EXPECT_EQ(s.text_count, wiped ? 0 : 1);
        EXPECT_EQ(s.html_count, wiped ? 0 : 2);
        EXPECT_EQ(h.window.get_caption(id(Control::Html)), wiped ? "Html: 0" : "Html: 2");
    }
}

// Life 2 or below shows the friend even if never revealed.
TEST(EventCycle, HungerRescueShowsFriend)
{
    Harness h;
    h.state().life = 3;
    h.other();
    EXPECT_TRUE(h.window.hidden(id(Control::Friend)));
    h.state().life = 2;
    h.other();
    EXPECT_FALSE(h.window.hidden(id(Control::Friend)));
}

// The lock sets the four work controls on every event whatever they were; 0
// never refreshes it.
TEST(EventCycle, WorkLockRefreshedOnEveryEvent)
{
    Harness h;
    GameState& s = h.state();
    s.work_lock_until = 5;
    s.day = 3;
    h.other();
    const Control work[] = {Control::Text, Control::Html, Control::Design, Control::Backup};
    for (Control c : work)
        EXPECT_TRUE(h.window.disabled(id(c))) << "control " << id(c);
    EXPECT_FALSE(h.window.disabled(id(Control::BuyText)));

    s.day = 5;
    h.other();
    for (Control c : work)
        EXPECT_FALSE(h.window.disabled(id(c))) << "control " << id(c);

    h.window.set_disabled(id(Control::Html), true);
    h.other();
    EXPECT_FALSE(h.window.disabled(id(Control::Html)));

    // A backup keeps its own button disabled once the lock is over.
    s.has_backup = true;
    h.other();
    EXPECT_TRUE(h.window.disabled(id(Control::Backup)));
    EXPECT_FALSE(h.window.disabled(id(Control::Design)));

    s.work_lock_until = 0;
    h.window.set_disabled(id(Control::Html), true);
    h.other();
    EXPECT_TRUE(h.window.disabled(id(Control::Html)));
}

// A charge larger than the cash is refused with its own line; money never wraps.
TEST(EventCycle, Pay)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* name;
        std::int32_t money, amount;
        bool done;
        std::int32_t money_after;
        std::string line;  // empty: no line
    } rows[] = {
        {"exactly enough", 100, -100, true, 0, ""},
        {"one short", 99, -100, false, 99, "Недостаточно денег нужно $100"},
        {"receive", 100, 200, true, 300, ""},
        {"receive saturates", max - 10, 2400, true, max, ""},
        {"largest charge refused", 5, min, false, 5, "Недостаточно денег нужно $2147483648"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness h;
        h.state().money = row.money;
        const std::size_t before = h.window.lines().size();
        EXPECT_EQ(game::pay(h.game, row.amount), row.done);
        EXPECT_EQ(h.state().money, row.money_after);
        if (row.line.empty()) {
            EXPECT_EQ(h.window.lines().size(), before);
        } else {
            ASSERT_EQ(h.window.lines().size(), before + 1);
            EXPECT_EQ(h.window.lines()[0], status(0, row.money, 10, 10, row.line));
        }
    }
}

// One day and one life per call; a repeat of the previous control costs mood.
TEST(EventCycle, AdvanceDayStreak)
{
    const struct {
        const char* name;
        std::vector<Control> controls;
        std::vector<bool> repeats;
        std::int32_t mood;
    } rows[] = {
        {"same control twice", {Control::Text, Control::Text}, {false, true}, 9},
        {"three in a row", {Control::Text, Control::Text, Control::Text}, {false, true, true}, 8},
        {"another control between", {Control::Text, Control::Html, Control::Text}, {false, false, false}, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness h;
        std::vector<bool> got;
        for (Control c : row.controls)
            got.push_back(advance_day(h.game, id(c)));
        EXPECT_EQ(got, row.repeats);
        EXPECT_EQ(h.state().mood, row.mood);
        EXPECT_EQ(h.state().day, static_cast<std::int32_t>(row.controls.size()));
        EXPECT_EQ(h.state().life, 10 - static_cast<std::int32_t>(row.controls.size()));
        EXPECT_EQ(h.state().last_action, id(row.controls.back()));
    }
}

// The boost doubles up to and including its last day; stock captions follow.
TEST(EventCycle, MultiplierAndStock)
{
    Harness h;
    GameState& s = h.state();
    s.day = 40;
    s.boost_until = 50;
    EXPECT_EQ(multiplier(s), 2);
    EXPECT_EQ(add_stock(h.game, kTextWork.stock, 1), 2);
    EXPECT_EQ(add_stock(h.game, kTextWork.stock, 2), 4);
    EXPECT_EQ(h.window.get_caption(id(Control::Text)), "Text: 6");
    s.day = 50;
    EXPECT_EQ(multiplier(s), 2);
    s.day = 51;
    EXPECT_EQ(multiplier(s), 1);
    EXPECT_EQ(add_stock(h.game, kDesignWork.stock, -1), -1);
    EXPECT_EQ(h.window.get_caption(id(Control::Design)), "Design: -1");
    reset_stock(h.game);
    EXPECT_EQ(s.text_count, 0);
    EXPECT_EQ(h.window.get_caption(id(Control::Text)), "Text: 0");
}

// Counters pinned at the 32-bit limits stay there instead of wrapping.
TEST(EventCycle, CountersSaturate)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    Harness h;
    GameState& s = h.state();
    s.day = max;
    s.text_count = max;
    advance_day(h.game, id(Control::Text));
    EXPECT_EQ(s.day, max);
    EXPECT_EQ(add_stock(h.game, kTextWork.stock, 1), 0);  // pinned: nothing could be added
    EXPECT_EQ(s.text_count, max);
    EXPECT_EQ(h.window.get_caption(id(Control::Text)), "Text: 2147483647");
    EXPECT_EQ(sat_add(std::numeric_limits<std::int32_t>::min(), -1), std::numeric_limits<std::int32_t>::min());
}

// The groups the rules walk, as the table marks them: Forum to Club hidden at
// a new game, Forum to the hint in the manual (and enabled at a new game),
// Text to Backup under the lock; Win's is the last identifier.
TEST(EventCycle, ControlGroups)
{
    auto ids = [](const auto& group) { return std::vector<int>(group.begin(), group.end()); };
    auto range = [](Control first, Control last) {
        std::vector<int> r;
        for (int c = id(first); c <= id(last); ++c)
            r.push_back(c);
        return r;
    };
    EXPECT_EQ(ids(kHiddenAtNewGame), range(Control::Forum, Control::Club));
    EXPECT_EQ(ids(kManual), range(Control::Forum, Control::LabelHint));
    EXPECT_EQ(ids(kWorkLocked), range(Control::Text, Control::Backup));
    EXPECT_EQ(kControlCount, id(Control::Win));
    EXPECT_EQ(find_control(0), nullptr);
    EXPECT_EQ(find_control(kNoSuchControl), nullptr);
}

// The captions the record gives at program start are the table's first
// captions; set later, they follow the count or the flag.
TEST(EventCycle, CaptionsFromTheRecord)
{
    GameState s;
    for (const Stock& st : kStocks)
        EXPECT_EQ(caption(s, st), find_control(id(st.control))->caption);
    for (const Flag& f : {kBackupFlag, kDomainFlag, kHostingFlag, kBoostFlag})
        EXPECT_EQ(caption(s, f), find_control(id(f.control))->caption);
    s.html_count = -1;
    s.has_hosting = true;
    EXPECT_EQ(caption(s, kHtmlWork.stock), "Html: -1");
    EXPECT_EQ(caption(s, kHostingFlag), "Hosting: Y");
    EXPECT_EQ(caption(s, kBoostFlag), "Boost: N");
}

// The rules files' parts of the dispatch table cover every button; labels,
// the journal and identifiers that name no control have no action.
TEST(EventCycle, EveryButtonButNoneElseHasAnAction)
{
    for (const ControlSpec& c : kControlTable)
        EXPECT_EQ(action_for(c.id) != nullptr, c.kind == ControlKind::Button) << c.name;
    for (int none : {0, -1, kNoSuchControl})
        EXPECT_EQ(action_for(none), nullptr) << "identifier " << none;
}
