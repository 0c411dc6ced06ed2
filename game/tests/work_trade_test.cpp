// Production, buying and selling, backup, domain and hosting, and the Boost
// toggle: what each press makes, costs and writes, with and without a boost,
// and what a repeated press or a refused payment does.
#include "game/prices.h"
#include "game/testing/work_kind.h"
#include "game/work_kinds.h"
#include "journal/decimal.h"
#include "press_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

using Line = std::vector<std::string>;  // parts for CHECK_LINE

// A boost that covers today and the next ten days.
void boost_now(GameState& s) { s.boost_until = s.day + 11; }

// The row of the kind of work a control makes, buys or sells.
const WorkKind& kind(Control c)
{
    const WorkKind* w = work_kind(c);
    EXPECT_NE(w, nullptr) << "control " << id(c) << " trades no kind of work";
    return w ? *w : kTextWork;
}

std::int32_t GameState::*stock_of(Control c) { return kind(c).stock.count; }

std::string stock_caption(Control c, std::int32_t n) { return std::string(kind(c).stock.label) + journal::decimal(n); }

int stock_control(Control c) { return id(kind(c).stock.control); }

// Puts n units in stock through the stock routine, so the caption agrees.
void stock_up(Harness& h, Control c, std::int32_t n)
{
    const std::int32_t saved = h.state().boost_until;
    h.state().boost_until = -1;  // unboosted: add exactly n
    add_stock(h.game, kind(c).stock, n);
    h.state().boost_until = saved;
}

// Presses `c` right after `previous` (the same control: a repeat), boosted if asked.
PressResult press_after(Harness& h, Control c, Control previous, bool boosted)
{
    h.state().last_action = id(previous);
    if (boosted)
        boost_now(h.state());
    return press_once(h, c);
}

struct ProductionRow {
    const char* name;
    Control control;
    bool repeat;
    bool boosted;
    std::int32_t made;
    Line line;  // the total is appended by the test
};

void check_production(const ProductionRow& row)
{
    Harness h;
    settle(h);
    stock_up(h, row.control, 3);
    const PressResult r = press_after(h, row.control, row.repeat ? row.control : Control::Walk, row.boosted);

    const std::int32_t total = 3 + row.made;
    ASSERT_EQ(r.lines.size(), 1u);
    Line line = row.line;
    line.push_back(journal::decimal(total));
    CHECK_LINE(text_of(r.lines[0]), line);
    EXPECT_EQ(h.window.get_caption(id(row.control)), stock_caption(row.control, total));

    GameState want = r.before;
    want.day += 1;
    want.life -= 1;
    want.mood -= row.repeat ? 1 : 0;
    want.last_action = id(row.control);
    want.*stock_of(row.control) = total;
    CHECK_STATE(h.state(), want);
}

struct LimitRow {
    const char* name;
    Control control;
    std::int32_t room;  // units the count can still take
    Line line;
};

void check_limit(const LimitRow& row)
{
    Harness h;
    settle(h);
    h.state().*stock_of(row.control) = kMax - row.room;
    h.state().last_action = id(row.control);
    boost_now(h.state());
    const PressResult r = press_once(h, row.control);

    ASSERT_EQ(r.lines.size(), 1u);
    CHECK_LINE(text_of(r.lines[0]), row.line);
    EXPECT_EQ(h.window.get_caption(id(row.control)), stock_caption(row.control, kMax));
    EXPECT_EQ(h.state().*stock_of(row.control), kMax);
}

struct BuyingRow {
    const char* name;
    Control control;
    std::int32_t money;
    bool boosted;
    bool paid;
    std::int32_t units;
    bool takes_day;
    Line line;
};

void check_buying(const BuyingRow& row)
{
    Harness h;
    settle(h);
    h.state().money = row.money;
    const PressResult r = press_after(h, row.control, Control::Walk, row.boosted);

    ASSERT_EQ(r.lines.size(), 1u);
    CHECK_LINE(text_of(r.lines[0]), row.line);
    EXPECT_EQ(status_of(r.lines[0]), std::optional(status_of(h.state())));

    GameState want = r.before;
    if (row.takes_day) {
        want.day += 1;
        want.life -= 1;
        want.last_action = id(row.control);
    }
    if (row.paid) {
        const std::int32_t price = kind(row.control).start;
        want.money -= price;
        want.*stock_of(row.control) += row.units;
    }
    CHECK_STATE(h.state(), want);
    EXPECT_EQ(h.window.get_caption(stock_control(row.control)), stock_caption(row.control, row.units));
}

struct SellingRow {
    const char* name;
    Control control;
    std::int32_t stock;
    bool boosted;
    std::int32_t sold;
    Line line;
};

void check_selling(const SellingRow& row)
{
    Harness h;
    settle(h);
    h.state().money = 7;
    stock_up(h, row.control, row.stock);
    const PressResult r = press_after(h, row.control, Control::Walk, row.boosted);

    ASSERT_EQ(r.lines.size(), 1u);
    CHECK_LINE(text_of(r.lines[0]), row.line);
    const std::int32_t unit = kind(row.control).sale;
    GameState want = r.before;
    want.day += 1;
    want.life -= 1;
    want.last_action = id(row.control);
    want.money += row.sold * unit;
    want.*stock_of(row.control) = row.stock - row.sold;
    CHECK_STATE(h.state(), want);
    EXPECT_EQ(h.window.get_caption(stock_control(row.control)), stock_caption(row.control, row.stock - row.sold));
}

}  // namespace

// Each kind's row pairs the controls the window names alike: the stock's
// caption "Text: 0" with "Buy Text" and "Sell Text", every control in one row only.
TEST(WorkTrade, EachKindPairsItsControls)
{
    std::vector<Control> seen;
    for (const WorkKind& w : kWorkKinds) {
        const std::string label(w.stock.label);
        SCOPED_TRACE(label);
        ASSERT_TRUE(label.ends_with(": "));
        const std::string noun = label.substr(0, label.size() - 2);
        EXPECT_EQ(find_control(id(w.stock.control))->caption, label + "0");
        EXPECT_EQ(find_control(id(w.buy))->caption, "Buy " + noun);
        EXPECT_EQ(find_control(id(w.sell))->caption, "Sell " + noun);
        for (Control c : {w.stock.control, w.buy, w.sell}) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), c), 0) << "control " << id(c);
            seen.push_back(c);
        }
    }
}

// The amount made on a plain, repeated and boosted press, its line and the cost.
TEST(WorkTrade, Production)
{
    const ProductionRow rows[] = {
        {"text", Control::Text, false, false, 1, {scr("Написали 1 текст"), " Всего текстов:"}},
        {"text repeated", Control::Text, true, false, 2, {scr("Написали 2 текста за_раз"), " Всего текстов:"}},
        {"text boosted", Control::Text, false, true, 2, {scr("Написали 2 текст"), " Всего текстов:"}},
        {"text repeated, boosted", Control::Text, true, true, 4, {scr("Написали 4 текста за_раз"), " Всего текстов:"}},
        {"html", Control::Html, false, false, 1, {scr("Сверстали 1 html"), " Всего html:"}},
        {"html repeated, plain", Control::Html, true, false, 2, {"Наверстали 2 html страницы за один присест. Всего html:"}},
        {"html repeated, boosted", Control::Html, true, true, 4, {"Наверстали 4 html страницы за один присест. Всего html:"}},
        {"design", Control::Design, false, false, 1, {scr("Нарисовали 1 PSD"), " Всего дизайна:"}},
        {"design boosted", Control::Design, false, true, 2, {scr("Нарисовали 2 PSD"), " Всего дизайна:"}},
        {"design repeated", Control::Design, true, false, 2, {scr("Наваяли аж 2 PSD"), " Всего дизайна:"}},
    };
    for (const ProductionRow& row : rows) {
        SCOPED_TRACE(row.name);
        check_production(row);
    }
}

// A count pinned at the 32-bit limit reports, and the line writes, only the
// units that it could still take.
TEST(WorkTrade, ProductionAtTheLimit)
{
    const LimitRow rows[] = {
        {"text, one of four fits", Control::Text, 1, {scr("Написали 1 текста за_раз"), " Всего текстов:2147483647"}},
        {"html, none fits", Control::Html, 0, {"Наверстали 0 html страницы за один присест. Всего html:2147483647"}},
        {"design, three of four fit", Control::Design, 3, {scr("Наваяли аж 3 PSD"), " Всего дизайна:2147483647"}},
    };
    for (const LimitRow& row : rows) {
        SCOPED_TRACE(row.name);
        check_limit(row);
    }
}

// A boost counts on the day the action lands on: its last day doubles, the day after does not.
TEST(WorkTrade, MultiplierReadAfterTheDayPasses)
{
    for (const bool last_day : {true, false}) {
        SCOPED_TRACE(last_day ? "the boost's last day" : "the day after");
        Harness h;
        settle(h);
        h.state().boost_until = h.state().day + (last_day ? 1 : 0);
        stock_up(h, Control::Text, 3);
        h.state().last_action = id(Control::Walk);
        press_once(h, Control::Text);
        EXPECT_EQ(h.state().text_count, 3 + (last_day ? 2 : 1));
        h.state().last_action = id(Control::Walk);
        h.state().boost_until = h.state().day + (last_day ? 1 : 0);
        press_once(h, Control::SellText);
        EXPECT_EQ(h.state().money, last_day ? 400 : 200);
    }
}

// Three presses in a row make 1, 2, 2 and cost two mood points; a break resets it.
TEST(WorkTrade, RepeatedPresses)
{
    Harness h;
    settle(h);
    for (Control c : {Control::Text, Control::Text, Control::Text, Control::Walk, Control::Text})
        h.press(c);
    EXPECT_EQ(h.state().text_count, 6);
    EXPECT_EQ(h.state().mood, 50 - 2 + 10);
    EXPECT_EQ(h.window.get_caption(id(Control::Text)), "Text: 6");
}

// Actions that take no day leave last_action alone: Text, X, Text may repeat.
TEST(WorkTrade, StreakSurvivesInstantActions)
{
    const struct {
        const char* name;
        Control between;
        std::int32_t money;
        bool repeat;
        std::int32_t made;  // by the second Text
    } rows[] = {
        {"Buy Html keeps the streak", Control::BuyHtml, 10000, true, 2},
        {"refused Buy Html keeps it", Control::BuyHtml, 0, true, 2},
        {"Boost keeps it (and doubles)", Control::Boost, 0, true, 4},
        {"Sell Text breaks it", Control::SellText, 0, false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness h;
        settle(h);
        h.state().money = row.money;
        h.press(Control::Text);
        h.press(row.between);
        const std::int32_t mood = h.state().mood;
        const std::int32_t texts = h.state().text_count;
        h.press(Control::Text);
        EXPECT_EQ(h.state().mood, mood - (row.repeat ? 1 : 0));
        EXPECT_EQ(h.state().text_count - texts, row.made);
    }
}

// A purchase charges once and adds one unit (two boosted); a refusal leaves pay's line alone.
TEST(WorkTrade, Buying)
{
    const BuyingRow rows[] = {
        {"text, exactly enough", Control::BuyText, 100, false, true, 1, true, {scr("Купили 1текст за_$100")}},
        {"text boosted: two for one", Control::BuyText, 150, true, true, 2, true, {scr("Купили 2текст за_$100")}},
        {"text refused", Control::BuyText, 99, false, false, 0, true, {"Недостаточно денег нужно $100"}},
        {"html", Control::BuyHtml, 600, false, true, 1, false, {scr("Купили 1html за_$500")}},
        {"html refused, no day", Control::BuyHtml, 499, false, false, 0, false, {"Недостаточно денег нужно $500"}},
        {"design", Control::BuyDesign, 800, false, true, 1, true, {scr("Купили 1дизайн за_$800")}},
        {"design boosted", Control::BuyDesign, 800, true, true, 2, true, {scr("Купили 2дизайн за_$800")}},
        {"design refused", Control::BuyDesign, 0, false, false, 0, true, {"Недостаточно денег нужно $800"}},
    };
    for (const BuyingRow& row : rows) {
        SCOPED_TRACE(row.name);
        check_buying(row);
    }
}

// After the forum's ninth visit every purchase charges the lower price, in later games too.
TEST(WorkTrade, DiscountAfterForum)
{
    Harness h;
    settle(h);
    h.state().forum_visits = 8;
    h.press(Control::Forum);

    const struct {
        WorkKind p;
        std::string phrase;
    } rows[] = {
        {kTextWork, "Купили 1текст за_$"},
        {kHtmlWork, "Купили 1html за_$"},
        {kDesignWork, "Купили 1дизайн за_$"},
    };
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE("game " + journal::decimal(game + 1));
        for (const auto& row : rows) {
            SCOPED_TRACE(row.phrase);
            h.state().money = 1000;
            h.press(row.p.buy);
            EXPECT_EQ(h.state().money, 1000 - row.p.discounted);
            CHECK_LINE(text_of(h.window.lines().front()), Line{scr(row.phrase + journal::decimal(row.p.discounted))});
        }
        h.state().mood = kGaugeMin - 1;  // dies at the next event; the one after starts a new game
        h.other();
        h.other();
        settle(h);
    }
}

// A sale credits only the units it moves, never beyond the stock; an empty one writes two phrases.
TEST(WorkTrade, Selling)
{
    const SellingRow rows[] = {
        {"text", Control::SellText, 3, false, 1, {scr("Продали текст 1"), " $+200"}},
        {"text boosted", Control::SellText, 3, true, 2, {scr("Продали текст 2"), " $+400"}},
        {"last text boosted sells alone", Control::SellText, 1, true, 1, {scr("Продали текст 1"), " $+200"}},
        {"text, none", Control::SellText, 0, false, 0, {scr("Никак_не продать текст"), scr("У_вас его нет")}},
        {"text, none, boosted", Control::SellText, 0, true, 0, {scr("Никак_не продать текст"), scr("У_вас его нет")}},
        {"html", Control::SellHtml, 2, false, 1, {scr("Продали html 1"), " $+1000"}},
        {"html boosted", Control::SellHtml, 2, true, 2, {scr("Продали html 2"), " $+2000"}},
        {"last html boosted", Control::SellHtml, 1, true, 1, {scr("Продали html 1"), " $+1000"}},
        {"html, none", Control::SellHtml, 0, false, 0, {scr("Не_можете продать html"), scr("У_вас его нет")}},
        {"design", Control::SellDesign, 1, false, 1, {scr("Продали дизайн 1"), " $+1200"}},
        {"design boosted", Control::SellDesign, 5, true, 2, {scr("Продали дизайн 2"), " $+2400"}},
        {"last design boosted", Control::SellDesign, 1, true, 1, {scr("Продали дизайн 1"), " $+1200"}},
        {"design, none", Control::SellDesign, 0, false, 0, {scr("Не_в_состоянии продать дизайн"), scr("У_вас его нет")}},
    };
    for (const SellingRow& row : rows) {
        SCOPED_TRACE(row.name);
        check_selling(row);
    }
}

// Domain and hosting: price, flag with caption, the control disabled, the line.
TEST(WorkTrade, Ownership)
{
    const struct {
        const char* name;
        Control control;
        std::int32_t money;
        bool bought;
        std::string caption;
        std::string line;
    } rows[] = {
        {"domain", Control::Domain, 600, true, "Domain: Y", "Купили домен за_$600"},
        {"domain refused", Control::Domain, 599, false, "Domain: N", "Недостаточно денег нужно $600"},
        {"hosting", Control::Hosting, 1000, true, "Hosting: Y", "Купили хостинг за_$700"},
        {"hosting refused", Control::Hosting, 0, false, "Hosting: N", "Недостаточно денег нужно $700"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness h;
        settle(h);
        h.state().money = row.money;
        const PressResult r = press_once(h, row.control);

        EXPECT_EQ(r.lines.size(), 1u);
        if (!r.lines.empty()) {
            EXPECT_EQ(text_of(r.lines[0]), row.line);
        }
        EXPECT_EQ(h.window.get_caption(id(row.control)), row.caption);
        EXPECT_EQ(r.disabled, row.bought ? std::vector<int>{id(row.control)} : std::vector<int>{});

        GameState want = r.before;
        want.day += 1;
        want.life -= 1;
        want.last_action = id(row.control);
        if (row.bought) {
            want.money -= row.control == Control::Domain ? kDomainCost : kHostingCost;
            (row.control == Control::Domain ? want.has_domain : want.has_hosting) = true;
        }
        CHECK_STATE(h.state(), want);
    }
}

// Backup, domain and hosting stay disabled through events and a work lock until a new game.
TEST(WorkTrade, BoughtControlsStayDisabledUntilNewGame)
{
    const struct {
        const char* name;
        Control control;
        std::string caption_after;
        std::string caption_new_game;
    } rows[] = {
        {"backup", Control::Backup, "Backup: Y", "Backup: N"},
        {"domain", Control::Domain, "Domain: Y", "Domain: N"},
        {"hosting", Control::Hosting, "Hosting: Y", "Hosting: N"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness h;
        settle(h);
        h.state().money = 5000;
        h.press(row.control);
        EXPECT_TRUE(h.window.disabled(id(row.control)));  // by the action itself, before any later event
        EXPECT_EQ(h.window.get_caption(id(row.control)), row.caption_after);
        if (row.control == Control::Backup) {
            CHECK_LINE(text_of(h.window.lines().front()), Line{scr("Сделали бекап")});
        }

        h.state().friend_visits = 2;
        h.press(Control::Friend);  // the work lock for ten days
        for (int i = 0; i < 12; ++i) {
            h.press(Control::Walk);
            h.state().mood = 50;
            EXPECT_TRUE(h.window.disabled(id(row.control))) << "day " << h.state().day;
        }
        EXPECT_FALSE(h.window.disabled(id(Control::Text)));  // the lock is over

        h.state().mood = kGaugeMin - 1;
        h.other();  // dies
        h.other();  // new game
        EXPECT_FALSE(h.window.disabled(id(row.control)));
        EXPECT_EQ(h.window.get_caption(id(row.control)), row.caption_new_game);
    }
}

// Boost on at day 40, off at 42, on at 45: doubled up to day 55; no day
// passes. The days count from the virus's first strike, so that none of
// them is a strike's day, whose event moves the day on.
TEST(WorkTrade, BoostToggle)
{
    constexpr std::int32_t on = kVirusPeriod + 10;
    static_assert(kVirusPeriod > 15, "no step of the example falls on a strike's day");
    Harness h;
    settle(h, on);
    h.state().last_action = id(Control::Text);
    const struct {
        std::int32_t day;
        std::string caption;
        std::int32_t until;
    } steps[] = {
        {on, "Boost: Y", on + 10},
        {on + 2, "Boost: N", on + 10},
        {on + 5, "Boost: Y", on + 15},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE("day " + journal::decimal(step.day));
        h.state().day = step.day;
        const PressResult r = press_once(h, Control::Boost);
        EXPECT_EQ(h.window.get_caption(id(Control::Boost)), step.caption);
        EXPECT_EQ(h.state().boost_until, step.until);
        EXPECT_EQ(h.state().day, step.day);
        EXPECT_EQ(h.state().last_action, id(Control::Text));
        EXPECT_TRUE(r.lines.empty());
    }
    h.state().day = on + 15;
    EXPECT_EQ(multiplier(h.state()), 2);
    h.state().day = on + 16;
    EXPECT_EQ(multiplier(h.state()), 1);
}
