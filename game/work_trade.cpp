// Making, buying and selling texts, html pages and designs; the backup, the
// domain and hosting, and the Boost toggle. Each kind of work is one row of
// a table, so the three production, purchase and sale actions stay alike.
#include "game/action_kit.h"
#include "game/actions.h"
#include "game/event_cycle.h"
#include "game/prices.h"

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
    QStringView total;
};

constexpr Work kWriteText{kTexts, scrambled(u"Написали {} текст"),
                          scrambled(u"Написали {} текста за_раз"), u" Всего текстов:"};
constexpr Work kMakeHtml{kHtml, scrambled(u"Сверстали {} html"),
                         plain(u"Наверстали {} html страницы за один присест."), u" Всего html:"};
constexpr Work kDrawDesign{kDesigns, scrambled(u"Нарисовали {} PSD"),
                           scrambled(u"Наваяли аж {} PSD"), u" Всего дизайна:"};

void produce(Game& g, const Work& w)
{
    const bool repeated = advance_day(g, id(w.stock.control));
    const qint32 k = add_stock(g, w.stock, repeated ? 2 : 1);
    write_journal(g, say(g, repeated ? w.repeated : w.single, {k}) + w.total.toString()
                         + QString::number(g.state.*(w.stock.count)));
}

// The count joins the noun ("1текст") and the price joins "за_$", so the
// scrambler keeps each pair as one word.
struct Purchase {
    WorkPrice cost;  // its Buy control is the one pressed
    bool takes_day;  // Buy Html is instant and leaves the repeat streak alone
    Stock stock;
    Phrase line;
};

constexpr Purchase kBuyText{kTextPrice, true, kTexts, scrambled(u"Купили {}текст за_${}")};
constexpr Purchase kBuyHtml{kHtmlPrice, false, kHtml, scrambled(u"Купили {}html за_${}")};
constexpr Purchase kBuyDesign{kDesignPrice, true, kDesigns, scrambled(u"Купили {}дизайн за_${}")};

void buy(Game& g, const Purchase& p)
{
    if (p.takes_day)
        advance_day(g, id(p.cost.buy));
    const qint32 price = g.state.*(p.cost.price);
    if (!pay(g, -price))
        return;
    const qint32 k = add_stock(g, p.stock, 1);  // a boost doubles a bought unit too
    write_journal(g, say(g, p.line, {k, price}));
}

// Bought once per game: the control stays disabled until the next one.
struct Ownership {
    Flag flag;
    qint32 price;
    Phrase line;
};

constexpr Ownership kDomain{kDomainFlag, kDomainCost, plain(u"Купили домен за_${}")};
constexpr Ownership kHosting{kHostingFlag, kHostingCost, plain(u"Купили хостинг за_${}")};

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

constexpr Sale kSellText{kTextPrice, kTexts, scrambled(u"Никак_не продать текст"),
                         scrambled(u"Продали текст {}")};
constexpr Sale kSellHtml{kHtmlPrice, kHtml, scrambled(u"Не_можете продать html"),
                         scrambled(u"Продали html {}")};
constexpr Sale kSellDesign{kDesignPrice, kDesigns, scrambled(u"Не_в_состоянии продать дизайн"),
                           scrambled(u"Продали дизайн {}")};

constexpr Phrase kYouHaveNone = scrambled(u"У_вас его нет");

// A sale moves as many units as the multiplier asks for, but never more than
// the stock holds: the last unit of a boosted sale goes alone, for one price.
void sell(Game& g, const Sale& s)
{
    advance_day(g, id(s.price.sell));
    const qint32 stock = g.state.*(s.stock.count);
    if (stock <= 0) {
        const QString none = say(g, s.none);  // scrambled first, then its tail phrase
        write_journal(g, none + say(g, kYouHaveNone));
        return;
    }
    const qint32 units = std::min(stock, multiplier(g.state));
    const qint32 amount = units * s.price.sale;
    pay(g, amount);  // credited before the stock falls
    take_stock(g, s.stock, units);
    write_journal(g, say(g, s.sold, {units}) + QStringLiteral(" $+") + QString::number(amount));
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
    write_journal(g, scramble(g, QStringLiteral("Сделали бекап")));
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
