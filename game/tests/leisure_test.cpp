// Food, the walk, the conference, the club and Win: each dose and its price,
// the refusals, the deaths a dose can cause at the next event, and the win
// block with its report.
#include "game/deaths.h"
#include "game/prices.h"
#include "game/testing/build.h"
#include "game/work_kinds.h"
#include "journal/decimal.h"
#include "press_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

using Line = std::vector<std::string>;  // parts for CHECK_LINE
using Ids = std::vector<int>;

// A site that passes the win check, put together through the stock routines.
void finish_site(Harness& h)
{
    // Each work kind is stocked with exactly its site amount. That is the boundary: the win tests
    // pass with it, and WinNeedsWholeSite takes one off to get the refusal.
    for (const WorkKind& w : kWorkKinds)
        add_stock(h.game, w.stock, w.site);
    // The flags are reached through member pointers and written straight into the record, so this
    // step by itself writes no journal line and spends no money or day.
    for (const Flag& f : kSiteOwned)
        h.state().*(f.on) = true;
}

constexpr char kWinLine[] = "Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на почту";
// The box text ends with a remark that the address is in the journal; the journal's own line lacks
// it, so the two strings are compared separately.
constexpr char kWinBox[] = "Сделали полноценный сайт и выиграли. Отправьте пожалуйста журнал мне на почту (указана в журнале)";
constexpr char kNotYet[] = "Чтобы выиграть нужно 50 текстов, 3 дизайна, 3 html, домен и хостинг";

// The expected gauges already include what the press itself costs. Noodles at life 50 end at 69:
// one off for the press, twenty on for the food.
struct DoseRow {
    std::string name;
    Control control;
    std::int32_t money;
    std::int32_t life;  // before the press
    std::int32_t mood;
    std::int32_t life_after;
    std::int32_t mood_after;
    std::int32_t money_after;
    std::vector<Line> lines;  // newest first
};

// Plays one row on a fresh harness and compares the lines, the gauges shown in the newest line,
// and then the whole record.
void check_dose(const DoseRow& row)
{
    Harness h;
    settle(h);
    // The row's values go in after settle(), which sets both gauges to 50 itself and would
    // overwrite them.
    h.state().money = row.money;
    h.state().life = row.life;
    h.state().mood = row.mood;
    const PressResult r = press_once(h, row.control);

    // A fatal check, because the loop and the gauge check below index r.lines and would read past
    // its end if a line were missing.
    ASSERT_EQ(r.lines.size(), row.lines.size());
    for (std::size_t i = 0; i < row.lines.size(); ++i)
        CHECK_LINE(text_of(r.lines[i]), row.lines[i]);
    // The newest line shows the gauges as they end.
    EXPECT_EQ(status_of(r.lines[0]),
              std::optional(ShownStatus{r.before.day + 1, row.money_after, row.mood_after, row.life_after}));

    // The expected record starts as a copy taken just before the press, with the row's values
    // already in it. A field not named below must therefore stay as it was, or CHECK_STATE reports
    // it.
    GameState want = r.before;
    want.day += 1;
    want.last_action = id(row.control);
    want.life = row.life_after;
    want.mood = row.mood_after;
    want.money = row.money_after;
    CHECK_STATE(h.state(), want);
}

struct DeathRow {
    std::string name;
    Control control;
    std::int32_t life;
    std::int32_t mood;
    // A pointer to the death counter that should rise, so that one check serves different causes
    // of death.
    std::int32_t GameState::*counter;  // nullptr: still alive
    std::string death_line;
};

// Presses the control, then sends a separate plain event. The split shows that the press alone
// opens no box and that the death comes with the event after it.
void check_death(const DeathRow& row)
{
    Harness h;
    settle(h);
    // Enough for the dearest dose in the rows, the club at $5000, so no row turns into a refusal
    // by accident.
    h.state().money = 10000;
    h.state().life = row.life;
    h.state().mood = row.mood;
    h.press(row.control);
    EXPECT_TRUE(h.window.messages().empty());

    h.other();
    if (!row.counter) {
        EXPECT_TRUE(h.window.messages().empty());
        EXPECT_FALSE(h.state().restart_pending);
        return;
    }
    // Fatal, since the box is indexed next. The harness is fresh, so one death means one box and a
    // counter of exactly 1.
    ASSERT_EQ(h.window.messages().size(), 1u);
    EXPECT_EQ(h.window.messages()[0].title, kDeathTitle);
    EXPECT_EQ(h.state().*row.counter, 1);
    // Lines are newest first and the death line is looked for at index 1, just under the top one,
    // so at least two must exist.
    ASSERT_GE(h.window.lines().size(), 2u);
    EXPECT_EQ(text_of(h.window.lines()[1]), row.death_line);
}

// `paid` is kept apart from `line` because one does not follow from the other: the 1000th visit is
// paid for yet writes nothing, while a refusal writes a line and is not paid.
struct ConferenceRow {
    const char* name;
    std::int32_t before;
    std::int32_t money;
    std::int32_t money_after;
    bool paid;
    Line line;  // empty: no line beyond pay's
    Ids shown;
};

// Sets the visit count directly, so that late visits such as the 999th can be tested with a single
// press.
void check_conference(const ConferenceRow& row)
{
    Harness h;
    settle(h);
    h.state().conference_visits = row.before;
    h.state().money = row.money;
    const PressResult r = press_once(h, Control::Conference);

    ASSERT_EQ(r.lines.size(), row.line.empty() ? 0u : 1u);
    if (!row.line.empty()) {
        CHECK_LINE(text_of(r.lines[0]), row.line);
        // The status in the line must match the record after the press, so the line has to be
        // written once money, mood and life have their final values.
        EXPECT_EQ(status_of(r.lines[0]), std::optional(status_of(h.state())));
    }
    EXPECT_EQ(r.shown, row.shown);

    // Day, life and last action move even when the visit is refused; mood and the visit count move
    // only when it is paid.
    GameState want = r.before;
    want.day += 1;
    want.life -= 1;
    want.last_action = id(Control::Conference);
    // Taken from the row rather than computed from the price, since the fourth visit raises money:
    // 1500 becomes 2500.
    want.money = row.money_after;
    if (row.paid) {
        want.mood += 40;
        want.conference_visits += 1;
    }
    CHECK_STATE(h.state(), want);
}

// There is no money_after here: a paid visit takes kClubCost whichever visit it is, so check_club
// works the sum out itself.
struct ClubRow {
    const char* name;
    std::int32_t before;
    std::int32_t money;
    std::int32_t mood;
    bool paid;
    std::string line;  // empty: none
    Ids shown;
};

// Same scheme as the conference check, but mood is expected to be set to the top and not raised by
// a fixed amount.
void check_club(const ClubRow& row)
{
    Harness h;
    settle(h);
    h.state().club_visits = row.before;
    h.state().money = row.money;
    h.state().mood = row.mood;
    const PressResult r = press_once(h, Control::Club);

    ASSERT_EQ(r.lines.size(), row.line.empty() ? 0u : 1u);
    if (!row.line.empty()) {
        EXPECT_EQ(text_of(r.lines[0]), row.line);
    }
    EXPECT_EQ(r.shown, row.shown);
    GameState want = r.before;
    want.day += 1;
    want.life -= 1;
    want.last_action = id(Control::Club);
    if (row.paid) {
        want.money -= kClubCost;
        // An assignment, so the press's own effect on mood cannot show: moods of 3, 50 and 99 all
        // end at kGaugeMax.
        want.mood = kGaugeMax;
        want.club_visits += 1;
    }
    CHECK_STATE(h.state(), want);
}

}  // namespace

// Each food and the walk: the gauges, the money and the lines, refused or not.
TEST(Leisure, Doses)
{
    // Prices are tried at the exact sum and at one less. A refused noodles press still costs a
    // life point (50 to 49), whereas refused McDonut and home food give it back (50 stays 50) and
    // write a second line above the general one. Home food fills life from 5 or from one below the
    // top alike.
    const DoseRow rows[] = {
        {"noodles", Control::Noodles, 100, 50, 50, 69, 50, 0, {{scr("Поели макарон"), " Жизн+20 -$100"}}},
        {"noodles refused", Control::Noodles, 99, 50, 50, 49, 50, 99, {{"Недостаточно денег нужно $100"}}},
        {"mcdonut", Control::McDonut, 600, 50, 50, 89, 50, 100, {{scr("Перекусили в_Макдаке"), " Жизн+40 -$500"}}},
        {"mcdonut refused: life back", Control::McDonut, 499, 50, 50, 50, 50, 499,
         {{scr("Недостаточно денег на_макдак"), " Надо_$500"}, {"Недостаточно денег нужно $500"}}},
        {"home food at life 5", Control::HomeFood, 1000, 5, 50, kGaugeMax, 60, 0,
         {{scr("Насладились домашней едой"), " Жизнfull Нстр+10 -$1000"}}},
        {"home food at life " + journal::decimal(kGaugeMax - 1), Control::HomeFood, 1500, kGaugeMax - 1, 50,
         kGaugeMax, 60, 500, {{scr("Насладились домашней едой"), " Жизнfull Нстр+10 -$1000"}}},
        {"home food refused: life back", Control::HomeFood, 999, 50, 50, 50, 50, 999,
         {{scr("Недостаточно денег на домашнюю еду"), " Надо_$1000"}, {"Недостаточно денег нужно $1000"}}},
        {"walk", Control::Walk, 0, 50, 50, 49, 60, 0, {{"Прогулялись Нстр+10"}}},
    };
    for (const DoseRow& row : rows) {
        SCOPED_TRACE(row.name);
        check_dose(row);
    }
}

// A dose past the top of the band is not refused: the next event of any kind finds the death.
TEST(Leisure, DeathsAtNextEvent)
{
    // The press takes one life point, so noodles add 19 net and McDonut 39. Noodles from 19 below
    // the top land exactly on it and the player lives; McDonut from 38 below ends one past it and
    // kills. Mood loses nothing here: the walk from 10 below just reaches the top, and home food
    // from 9 below passes it by one.
    const std::string top = journal::decimal(kGaugeMax);
    // Each dose against the top of the band: past it by a few, or just to it.
    const DeathRow rows[] = {
        {"walk at mood " + journal::decimal(kGaugeMax - 5) + ": overdose", Control::Walk, 50, kGaugeMax - 5,
         &GameState::dead_fun, "Умерли со смеху"},
        {"noodles at life " + journal::decimal(kGaugeMax - 10) + ": overeating", Control::Noodles, kGaugeMax - 10, 50,
         &GameState::dead_overeat, "Загнулись от переедания"},
        {"mcdonut at life " + journal::decimal(kGaugeMax - 38) + ": overeating", Control::McDonut, kGaugeMax - 38, 50,
         &GameState::dead_overeat, "Загнулись от переедания"},
        {"home food at mood " + journal::decimal(kGaugeMax - 9) + ": overdose", Control::HomeFood, 50, kGaugeMax - 9,
         &GameState::dead_fun, "Умерли со смеху"},
        {"walk at mood " + journal::decimal(kGaugeMax - 10) + ": alive at " + top, Control::Walk, 50, kGaugeMax - 10,
         nullptr, ""},
        {"club at mood " + journal::decimal(kGaugeMax - 1) + ": exactly " + top, Control::Club, 50, kGaugeMax - 1,
         nullptr, ""},
        {"noodles at life " + journal::decimal(kGaugeMax - 19) + ": alive at " + top, Control::Noodles, kGaugeMax - 19,
         50, nullptr, ""},
    };
    for (const DeathRow& row : rows) {
        SCOPED_TRACE(row.name);
        check_death(row);
    }
}

// The conference by its paid visit count; a refusal changes only day and life.
TEST(Leisure, Conference)
{
    // Each row has its own harness, so Hosting and Domain start hidden. Rows 999 and 1000 mark
    // where the ordinary line stops. The refusal starts from zero visits, where a paid visit would
    // show Hosting, and so proves that an unpaid one reveals nothing.
    const ConferenceRow rows[] = {
        {"1 shows hosting", 0, 1500, 0, true, {"Посетили конференцию. Узнали как купить хостинг. -$1500 Нстр+40"},
         {id(Control::Hosting)}},
        {"2 shows domain", 1, 2000, 500, true, {"Посетили конференцию. Узнали как купить домен. -$1500 Нстр+40"},
         {id(Control::Domain)}},
        {"3", 2, 1500, 0, true, {"Посетили конференцию. Нстр+40 -$1500"}, {}},
        {"4 speaker: net +1000", 3, 1500, 2500, true,
         {"Так часто посещаете конференции, что пригласили спикером. +$1000 Нстр+40"}, {}},
        {"5", 4, 1500, 0, true, {"Посетили конференцию. Нстр+40 -$1500"}, {}},
        {"999", 998, 1500, 0, true, {"Посетили конференцию. Нстр+40 -$1500"}, {}},
        {"1000 paid, nothing more", 999, 1500, 0, true, {}, {}},
        {"refused: nothing moves", 0, 1499, 1499, false, {"Недостаточно денег нужно $1500"}, {}},
    };
    for (const ConferenceRow& row : rows) {
        SCOPED_TRACE(row.name);
        check_conference(row);
    }
}

// The club sets mood to the top of its band whatever it was, and counts paid visits.
TEST(Leisure, Club)
{
    // The refused row starts from one visit, the point where a paid press would reveal home food,
    // so its empty list shows that the money is checked before the reveal.
    const ClubRow rows[] = {
        {"1", 0, 5000, 3, true, "Потусили в клубе. Нстрfull -$5000", {}},
        {"2 shows home food", 1, 6000, 99, true, "Познакомились с девушкой в клубе. Доступна домашняя еда",
         {id(Control::HomeFood)}},
        {"3", 2, 5000, 50, true, "Потусили в клубе. Нстрfull -$5000", {}},
        {"999", 998, 5000, 50, true, "Потусили в клубе. Нстрfull -$5000", {}},
        {"1000: paid, nothing more", 999, 5000, 50, true, "", {}},
        {"refused", 1, 4999, 50, false, "Недостаточно денег нужно $5000", {}},
    };
    for (const ClubRow& row : rows) {
        SCOPED_TRACE(row.name);
        check_club(row);
    }
}

// club_visits outlives a game, so only the run's second paid visit shows home food.
TEST(Leisure, HomeFoodRevealedOncePerRun)
{
    // One harness serves both games; a new one for each would start the visit count afresh and
    // hide what is being tested.
    Harness h;
    std::vector<std::int32_t> revealed_at;
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE("game " + journal::decimal(game + 1));
        settle(h);
        for (int visit = 0; visit < 2; ++visit) {
            // Refilled before each visit, because one visit costs the whole 5000 and the next
            // would be refused.
            h.state().money = 5000;
            h.press(Control::Club);
            // Keeps the visit count at the first sighting only. After visit 1 the control is still
            // hidden; after visit 2 it shows, so 2 is recorded.
            if (!h.window.hidden(id(Control::HomeFood)) && revealed_at.empty())
                revealed_at.push_back(h.state().club_visits);
        }
        // Visible after the first game's two visits, still hidden after the second game's, which
        // are the run's third and fourth.
        EXPECT_EQ(h.window.hidden(id(Control::HomeFood)), game != 0);
        // One below the band makes the next event find starvation, and the event after that begins
        // the new game, which hides home food again.
        h.state().life = kGaugeMin - 1;
        h.other();  // starves
        h.other();  // new game
        EXPECT_TRUE(h.window.hidden(id(Control::HomeFood)));
    }
    EXPECT_EQ(h.state().club_visits, 4);
    EXPECT_EQ(revealed_at, std::vector<std::int32_t>{2});
}

// Any one part short of the site: the reminder line, a day, no box.
TEST(Leisure, WinNeedsWholeSite)
{
    // The lambdas capture nothing, so they convert to plain function pointers. Each spoils one
    // part of the site.
    const struct {
        const char* name;
        void (*spoil)(GameState&);
    } rows[] = {
        {"a text short", [](GameState& s) { s.text_count = kTextWork.site - 1; }},
        {"an html page short", [](GameState& s) { s.html_count = kHtmlWork.site - 1; }},
        {"a design short", [](GameState& s) { s.design_count = kDesignWork.site - 1; }},
        {"no domain", [](GameState& s) { s.has_domain = false; }},
        {"no hosting", [](GameState& s) { s.has_hosting = false; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness h;
        settle(h);
        finish_site(h);
        GameState& s = h.state();
        // Must follow finish_site(), which would otherwise put the missing part back.
        row.spoil(s);
        const PressResult r = press_once(h, Control::Win);

        EXPECT_TRUE(h.window.messages().empty());
        // Not fatal, with a guard before the line is read, so the day and life checks below still
        // run if the line is missing.
        EXPECT_EQ(r.lines.size(), 1u);
        if (!r.lines.empty()) {
            EXPECT_EQ(text_of(r.lines[0]), kNotYet);
        }
        EXPECT_EQ(s.day, r.before.day + 1);
        EXPECT_EQ(s.life, r.before.life - 1);
    }
}

// The win box, four raw lines (address on top) with the run's deaths in key order; wins again.
TEST(Leisure, WinBlockAndWinAgain)
{
    Harness h;
    settle(h);
    finish_site(h);
    GameState& s = h.state();
    // Four different values of different lengths, so that swapped counters or a wrong order show
    // up in the report line.
    s.dead_bored = 1;
    s.dead_fun = 22;
    s.dead_overeat = 333;
    s.dead_starving = 4444;
    h.game.contact_address = "someone@example.net";

    // Newest first, as press_once returns lines: the closing text is at the bottom and so was
    // written first, the address last.
    const std::vector<std::string> block{"someone@example.net", build_subject(),
                                         "dead_bored=1 dead_fun=22 dead_overeat=333 dead_starving=4444", kWinLine};
    // The box comes first: nothing of the block is written while it is open.
    std::optional<std::size_t> lines_at_box;
    h.window.on_message = [&](const auto&) { lines_at_box = h.window.lines().size(); };
    for (std::size_t round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + journal::decimal(static_cast<std::int64_t>(round)));
        // Cleared each round, so a box that fails to open leaves it empty and the comparison below
        // fails instead of passing on the earlier round's value.
        lines_at_box.reset();
        const std::size_t lines_before = h.window.lines().size();
        const PressResult r = press_once(h, Control::Win);
        EXPECT_EQ(lines_at_box, std::optional(lines_before));
        // Boxes pile up over the rounds, so their number equals the round. Fatal, because back()
        // needs at least one.
        ASSERT_EQ(h.window.messages().size(), round);
        EXPECT_EQ(h.window.messages().back().title, kWinTitle);
        EXPECT_EQ(h.window.messages().back().text, kWinBox);
        EXPECT_EQ(r.lines, block);

        // Stocks, flags and death counters are expected unchanged: a win uses nothing up and does
        // not end the game, which is why the second press can win again.
        GameState want = r.before;
        want.day += 1;
        want.life -= 1;
        want.mood -= round == 2 ? 1 : 0;  // the second Win repeats the first
        want.last_action = id(Control::Win);
        CHECK_STATE(s, want);
    }
}
