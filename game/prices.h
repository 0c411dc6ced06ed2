// Every price and cost of the game, in dollars: what work costs to buy before
// and after the forum's discount and what it sells for, what is bought once
// per game, and what food and fun cost. The rules and their tests read these.
#pragma once

#include "game/controls.h"
#include "game/game_state.h"


#include <array>

namespace game {

// A kind of work: the field holding its current price, the price a run starts
// with, the price once the forum has lowered it (kept for the rest of the
// run), and what one unit sells for, before the multiplier.
struct WorkPrice {
    Control buy;
    Control sell;
    std::int32_t GameState::*price;
    std::int32_t start;
    std::int32_t discounted;
    std::int32_t sale;
};

inline constexpr WorkPrice kTextPrice{Control::BuyText, Control::SellText, &GameState::text_price,
                                      100, 90, 200};
inline constexpr WorkPrice kHtmlPrice{Control::BuyHtml, Control::SellHtml, &GameState::html_price,
                                      500, 450, 1000};
inline constexpr WorkPrice kDesignPrice{Control::BuyDesign, Control::SellDesign,
                                        &GameState::design_price, 800, 750, 1200};
inline constexpr std::array kWorkPrices{kTextPrice, kHtmlPrice, kDesignPrice};

// Bought once per game.
inline constexpr std::int32_t kDomainCost = 600;
inline constexpr std::int32_t kHostingCost = 700;

// Food and fun.
inline constexpr std::int32_t kNoodlesCost = 100;
inline constexpr std::int32_t kMcDonutCost = 500;
inline constexpr std::int32_t kHomeFoodCost = 1000;
inline constexpr std::int32_t kConferenceCost = 1500;
inline constexpr std::int32_t kSpeakerFee = 2500;  // paid on the fourth conference
inline constexpr std::int32_t kClubCost = 5000;

// The price row of a Buy or Sell control, or nullptr.
constexpr const WorkPrice* work_price(Control c)
{
    for (const WorkPrice& p : kWorkPrices)
        if (p.buy == c || p.sell == c)
            return &p;
    return nullptr;
}

}  // namespace game
