// The three kinds of work (texts, html, designs), one row each: the stock and
// its control, the Buy and Sell controls, the prices, the lines of making,
// buying and selling one, and how many a finished site needs; then the rest
// of what a site needs, and the box a win opens.
#pragma once

#include "game/action_kit.h"
#include "game/controls.h"
#include "game/game_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

// The stock's own control makes one; a repeated press trades a mood point for
// double output. In the purchase line the count joins the noun ("1текст")
// and the price joins "за_$", so the scrambler keeps each pair as one word.
struct WorkKind {
    Stock stock;
    Control buy;
    Control sell;
    std::int32_t GameState::*price;  // what buying one costs now
    std::int32_t start;              // the price a run starts with
    std::int32_t discounted;         // once the forum has lowered it, for the rest of the run
    std::int32_t sale;               // one unit, before the multiplier
    bool buy_takes_day;              // Buy Html is instant and leaves the repeat streak alone
    std::int32_t site;               // units a finished site needs
    Phrase made;                     // {} the units made
    Phrase made_repeated;
    std::string_view total;          // before the new count
    Phrase bought;                   // {} the units, {} the price
    Phrase none;                     // a sale from an empty stock, before "У_вас его нет"
    Phrase sold;                     // {} the units
};

inline constexpr WorkKind kTextWork{
    .stock = {&GameState::text_count, Control::Text, "Text: "},
    .buy = Control::BuyText,
    .sell = Control::SellText,
    .price = &GameState::text_price,
    .start = 100,
    .discounted = 90,
    .sale = 200,
    .buy_takes_day = true,
    .site = 50,
    .made = scrambled("Написали {} текст"),
    .made_repeated = scrambled("Написали {} текста за_раз"),
    .total = " Всего текстов:",
    .bought = scrambled("Купили {}текст за_${}"),
    .none = scrambled("Никак_не продать текст"),
    .sold = scrambled("Продали текст {}"),
};

inline constexpr WorkKind kHtmlWork{
    .stock = {&GameState::html_count, Control::Html, "Html: "},
    .buy = Control::BuyHtml,
    .sell = Control::SellHtml,
    .price = &GameState::html_price,
    .start = 500,
    .discounted = 450,
    .sale = 1000,
    .buy_takes_day = false,
    .site = 3,
    .made = scrambled("Сверстали {} html"),
    .made_repeated = plain("Наверстали {} html страницы за один присест."),
    .total = " Всего html:",
    .bought = scrambled("Купили {}html за_${}"),
    .none = scrambled("Не_можете продать html"),
    .sold = scrambled("Продали html {}"),
};

inline constexpr WorkKind kDesignWork{
    .stock = {&GameState::design_count, Control::Design, "Design: "},
    .buy = Control::BuyDesign,
    .sell = Control::SellDesign,
    .price = &GameState::design_price,
    .start = 800,
    .discounted = 750,
    .sale = 1200,
    .buy_takes_day = true,
    .site = 3,
    .made = scrambled("Нарисовали {} PSD"),
    .made_repeated = scrambled("Наваяли аж {} PSD"),
    .total = " Всего дизайна:",
    .bought = scrambled("Купили {}дизайн за_${}"),
    .none = scrambled("Не_в_состоянии продать дизайн"),
    .sold = scrambled("Продали дизайн {}"),
};

inline constexpr std::array kWorkKinds{kTextWork, kHtmlWork, kDesignWork};

// The stocks alone, for what walks every count (the virus, a new game).
inline constexpr auto kStocks = [] {
    std::array<Stock, kWorkKinds.size()> stocks{};
    for (std::size_t i = 0; i < kWorkKinds.size(); ++i)
        stocks[i] = kWorkKinds[i].stock;
    return stocks;
}();

// What a finished site needs besides its units of work.
inline constexpr std::array kSiteOwned{kDomainFlag, kHostingFlag};

constexpr bool site_complete(const GameState& s)
{
    for (const WorkKind& w : kWorkKinds)
        if (s.*(w.stock.count) < w.site)
            return false;
    for (const Flag& f : kSiteOwned)
        if (!(s.*(f.on)))
            return false;
    return true;
}

// The box a win opens.
inline constexpr std::string_view kWinTitle = "Финиш";

}  // namespace game
