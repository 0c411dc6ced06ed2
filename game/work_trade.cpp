// Making, buying and selling texts, html pages and designs; the backup, the
// domain and hosting, and the Boost toggle. Each kind of work is one row of
// work_kinds.h, so the three production, purchase and sale actions stay alike.
#include "game/action_kit.h"
#include "game/actions.h"
#include "game/event_cycle.h"
#include "game/prices.h"
#include "game/work_kinds.h"
#include "journal/decimal.h"

#include <algorithm>

namespace game {
namespace {

using C = Control;

void produce(Game& g, const WorkKind& w)
{
    const bool repeated = advance_day(g, id(w.stock.control));
    const std::int32_t k = add_stock(g, w.stock, repeated ? 2 : 1);
    write_journal(g, say(g, repeated ? w.made_repeated : w.made, {k}) + std::string(w.total)
                         + journal::decimal(g.state.*(w.stock.count)));
}

void buy(Game& g, const WorkKind& w)
{
    if (w.buy_takes_day)
        advance_day(g, id(w.buy));
    const std::int32_t price = g.state.*(w.price);
    if (!pay(g, -price))
        return;
    const std::int32_t k = add_stock(g, w.stock, 1);  // a boost doubles a bought unit too
    write_journal(g, say(g, w.bought, {k, price}));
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

constexpr Phrase kYouHaveNone = scrambled("У_вас его нет");

// A sale moves as many units as the multiplier asks for, but never more than
// the stock holds: the last unit of a boosted sale goes alone, for one price.
void sell(Game& g, const WorkKind& w)
{
    advance_day(g, id(w.sell));
    const std::int32_t stock = g.state.*(w.stock.count);
    if (stock <= 0) {
        const std::string none = say(g, w.none);  // scrambled first, then its tail phrase
        write_journal(g, none + say(g, kYouHaveNone));
        return;
    }
    const std::int32_t units = std::min(stock, multiplier(g.state));
    const std::int32_t amount = units * w.sale;
    pay(g, amount);  // credited before the stock falls
    take_stock(g, w.stock, units);
    write_journal(g, say(g, w.sold, {units}) + std::string(" $+") + journal::decimal(amount));
}

void write_text(Game& g) { produce(g, kTextWork); }
void make_html(Game& g) { produce(g, kHtmlWork); }
void draw_design(Game& g) { produce(g, kDesignWork); }

void backup(Game& g)
{
    advance_day(g, id(C::Backup));
    g.state.has_backup = true;
    show_caption(g, kBackupFlag);
    // The work-lock step keeps it disabled from here on while has_backup holds.
    g.window.set_disabled(id(C::Backup), true);
    write_journal(g, scramble(g, "Сделали бекап"));
}

void buy_text(Game& g) { buy(g, kTextWork); }
void buy_html(Game& g) { buy(g, kHtmlWork); }
void buy_design(Game& g) { buy(g, kDesignWork); }
void buy_domain(Game& g) { own(g, kDomain); }
void buy_hosting(Game& g) { own(g, kHosting); }
void sell_text(Game& g) { sell(g, kTextWork); }
void sell_html(Game& g) { sell(g, kHtmlWork); }
void sell_design(Game& g) { sell(g, kDesignWork); }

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
