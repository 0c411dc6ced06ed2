// Making, buying and selling texts, html pages and designs; the backup, the
// domain and hosting, and the Boost toggle. Each kind of work is one row of
// a table, so the three production, purchase and sale actions stay alike.
#include "game/action_kit.h"
#include "game/actions.h"
#include "game/event_cycle.h"
#include "game/prices.h"
#include "journal/decimal.h"

#include <algorithm>

namespace game {
namespace {

using C = Control;

// A repeated press trades a mood point for double output. The stock's own
// control is the one pressed.
struct Work {
    Stock stock;
    Phrase single;
    Phrase repeated;
    std::string_view total;
};

constexpr Work kWriteText{kTexts, scrambled("Написали {} текст"),
                          scrambled("Написали {} текста за_раз"), " Всего текстов:"};
constexpr Work kMakeHtml{kHtml, scrambled("Сверстали {} html"),
                         plain("Наверстали {} html страницы за один присест."), " Всего html:"};
constexpr Work kDrawDesign{kDesigns, scrambled("Нарисовали {} PSD"),
                           scrambled("Наваяли аж {} PSD"), " Всего дизайна:"};

void produce(Game& g, const Work& w)
{
    const bool repeated = advance_day(g, id(w.stock.control));
    const std::int32_t k = add_stock(g, w.stock, repeated ? 2 : 1);
    write_journal(g, say(g, repeated ? w.repeated : w.single, {k}) + std::string(w.total)
                         + journal::decimal(g.state.*(w.stock.count)));
}

// The count joins the noun ("1текст") and the price joins "за_$", so the
// scrambler keeps each pair as one word.
struct Purchase {
    WorkPrice cost;  // its Buy control is the one pressed
    bool takes_day;  // Buy Html is instant and leaves the repeat streak alone
    Stock stock;
    Phrase line;
};

constexpr Purchase kBuyText{kTextPrice, true, kTexts, scrambled("Купили {}текст за_${}")};
constexpr Purchase kBuyHtml{kHtmlPrice, false, kHtml, scrambled("Купили {}html за_${}")};
constexpr Purchase kBuyDesign{kDesignPrice, true, kDesigns, scrambled("Купили {}дизайн за_${}")};

void buy(Game& g, const Purchase& p)
{
    if (p.takes_day)
        advance_day(g, id(p.cost.buy));
    const std::int32_t price = g.state.*(p.cost.price);
    if (!pay(g, -price))
        return;
    const std::int32_t k = add_stock(g, p.stock, 1);  // a boost doubles a bought unit too
    write_journal(g, say(g, p.line, {k, price}));
}

// Bought once per game: the control stays disabled until the next one.
struct Ownership {
    Flag flag;
    std::int32_t price;
    Phrase line;
};

constexpr Ownership kDomain{kDomainFlag, kDomainCost, plain("Купили домен за_${}")};
constexpr Ownership kHosting{kHostingFlag, kHostingCost, plain("Купили хостинг за_${}")};

void own(Game& g, const Ownership& o)
{
    const int control = id(o.flag.control);
    advance_day(g, control);
    if (!pay(g, -o.price))
        return;
    g.state.*(o.flag.on) = true;
    show_caption(g, o.flag);
    g.window.set_disabled(control, true);
    write_journal(g, say(g, o.line, {o.price}));
}

struct Sale {
    WorkPrice price;  // its Sell control is the one pressed
    Stock stock;
    Phrase none;
    Phrase sold;
};

constexpr Sale kSellText{kTextPrice, kTexts, scrambled("Никак_не продать текст"),
                         scrambled("Продали текст {}")};
constexpr Sale kSellHtml{kHtmlPrice, kHtml, scrambled("Не_можете продать html"),
                         scrambled("Продали html {}")};
constexpr Sale kSellDesign{kDesignPrice, kDesigns, scrambled("Не_в_состоянии продать дизайн"),
                           scrambled("Продали дизайн {}")};

constexpr Phrase kYouHaveNone = scrambled("У_вас его нет");

// A sale moves as many units as the multiplier asks for, but never more than
// the stock holds: the last unit of a boosted sale goes alone, for one price.
void sell(Game& g, const Sale& s)
{
    advance_day(g, id(s.price.sell));
    const std::int32_t stock = g.state.*(s.stock.count);
    if (stock <= 0) {
        const std::string none = say(g, s.none);  // scrambled first, then its tail phrase
        write_journal(g, none + say(g, kYouHaveNone));
        return;
    }
    const std::int32_t units = std::min(stock, multiplier(g.state));
    const std::int32_t amount = units * s.price.sale;
    pay(g, amount);  // credited before the stock falls
    take_stock(g, s.stock, units);
    write_journal(g, say(g, s.sold, {units}) + std::string(" $+") + journal::decimal(amount));
}

void write_text(Game& g) { produce(g, kWriteText); }
void make_html(Game& g) { produce(g, kMakeHtml); }
void draw_design(Game& g) { produce(g, kDrawDesign); }

void backup(Game& g)
{
    advance_day(g, id(C::Backup));
    g.state.has_backup = true;
    show_caption(g, kBackupFlag);
    // The work-lock step keeps it disabled from here on while has_backup holds.
    g.window.set_disabled(id(C::Backup), true);
    write_journal(g, scramble(g, "Сделали бекап"));
}

void buy_text(Game& g) { buy(g, kBuyText); }
void buy_html(Game& g) { buy(g, kBuyHtml); }
void buy_design(Game& g) { buy(g, kBuyDesign); }
void buy_domain(Game& g) { own(g, kDomain); }
void buy_hosting(Game& g) { own(g, kHosting); }
void sell_text(Game& g) { sell(g, kSellText); }
void sell_html(Game& g) { sell(g, kSellHtml); }
void sell_design(Game& g) { sell(g, kSellDesign); }

// No day passes. Switching off leaves a running boost alone; switching on
// again starts ten more days from today.
void boost(Game& g)
{
    GameState& s = g.state;
    if (!s.boost_on)
        s.boost_until = sat_add(s.day, kBoostDays);
    s.boost_on = !s.boost_on;
    show_caption(g, kBoostFlag);
}

constexpr Binding kBindings[] = {
    {C::Text, write_text},
    {C::Html, make_html},
    {C::Design, draw_design},
    {C::Backup, backup},
    {C::BuyText, buy_text},
    {C::BuyHtml, buy_html},
    {C::BuyDesign, buy_design},
    {C::Domain, buy_domain},
    {C::Hosting, buy_hosting},
    {C::SellText, sell_text},
    {C::SellHtml, sell_html},
    {C::SellDesign, sell_design},
    {C::Boost, boost},
};

}  // namespace

// This file's part of the dispatch table.
constinit const std::span<const Binding> work_trade_actions{kBindings};

}  // namespace game
