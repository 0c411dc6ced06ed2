// Every price and cost of the game, in dollars: what work costs to buy before
// and after the forum's discount and what it sells for, what is bought once
// per game, and what food and fun cost. The rules and their tests read these.
#pragma once

#include "game/controls.h"
#include "game/game_state.h"

#include <QtGlobal>

#include <array>

namespace game {

// A kind of work: the field holding its current price, the price a run starts
// with, the price once the forum has lowered it (kept for the rest of the
// run), and what one unit sells for, before the multiplier.
struct WorkPrice {
    Control buy;
    Control sell;
    qint32 GameState::*price;
    qint32 start;
    qint32 discounted;
    qint32 sale;
};

inline constexpr WorkPrice kTextPrice{Control::BuyText, Control::SellText, &GameState::text_price,
                                      100, 90, 200};
inline constexpr WorkPrice kHtmlPrice{Control::BuyHtml, Control::SellHtml, &GameState::html_price,
                                      500, 450, 1000};
inline constexpr WorkPrice kDesignPrice{Control::BuyDesign, Control::SellDesign,
                                        &GameState::design_price, 800, 750, 1200};
inline constexpr std::array kWorkPrices{kTextPrice, kHtmlPrice, kDesignPrice};

// Bought once per game.
inline constexpr qint32 kDomainCost = 600;
inline constexpr qint32 kHostingCost = 700;

// Food and fun.
inline constexpr qint32 kNoodlesCost = 100;
inline constexpr qint32 kMcDonutCost = 500;
inline constexpr qint32 kHomeFoodCost = 1000;
inline constexpr qint32 kConferenceCost = 1500;
inline constexpr qint32 kSpeakerFee = 2500;  // paid on the fourth conference
inline constexpr qint32 kClubCost = 5000;

// The price row of a Buy or Sell control, or nullptr.
constexpr const WorkPrice* work_price(Control c)
{
    for (const WorkPrice& p : kWorkPrices)
        if (p.buy == c || p.sell == c)
            return &p;
    return nullptr;
}

}  // namespace game
