// The game's costs in dollars besides work's (its rows are in work_kinds.h):
// what is bought once per game, and what food and fun cost. The rules and their tests read these.
#pragma once

#include <cstdint>

namespace game {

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

}  // namespace game
