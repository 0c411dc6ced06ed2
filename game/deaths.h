// The ways to die: each gauge kills above its band as well as below it
// (kGaugeMin, kGaugeMax). One row per death, in the order the event cycle
// tests them; the win report counts them by their keys, in the order of
// `report_place`.
#pragma once

#include "game/game_state.h"


#include <cstddef>

namespace game {

// A gauge out of its band on one side.
struct Bound {
    std::int32_t GameState::*gauge;
    enum Side { Below, Above } side;

    constexpr bool holds(const GameState& s) const
    {
        return side == Below ? s.*gauge < kGaugeMin : s.*gauge > kGaugeMax;
    }
};

struct Death {
    Bound when;
    std::string_view box_text;  // the message box, under kDeathTitle
    std::string_view line;      // the journal's status line
    std::int32_t GameState::*counter;
    std::string_view key;  // the counter's name in the win report
    std::size_t report_place;
};

inline constexpr std::string_view kDeathTitle = "Костлявая";

inline constexpr Death kDeaths[] = {
    {{&GameState::mood, Bound::Below},
     "Сдохли от скуки. Это вот такой значек: Нстр Ничего страшного в смерти нет, каждый вебмастер знает о реинкарнации. Начните заново",
     "Сдохли от скуки", &GameState::dead_bored, "dead_bored", 0},
    {{&GameState::mood, Bound::Above},
     "Умерли от передоза положительных эмоций. Каждый вебмастер желает знать где сидит фазан. Начните заново",
     "Умерли со смеху", &GameState::dead_fun, "dead_fun", 1},
    {{&GameState::life, Bound::Below},
     "Погибли от голода. Don't starve. Ничего страшного, каждый вебмастер знает о реинкарнации. Начните заново",
     "Погибли от голода", &GameState::dead_starving, "dead_starving", 3},
    {{&GameState::life, Bound::Above},
     "Куда столько жрать? Загнулись от разрыва желудка. Ничего страшного, каждый вебмастер знает о реинкарнации. Начните заново",
     "Загнулись от переедания", &GameState::dead_overeat, "dead_overeat", 2},
};

namespace detail {

// Every place of the report is taken by exactly one death.
constexpr bool report_places_sound()
{
    for (std::size_t place = 0; place < std::size(kDeaths); ++place) {
        int rows = 0;
        for (const Death& d : kDeaths)
            rows += d.report_place == place ? 1 : 0;
        if (rows != 1)
            return false;
    }
    return true;
}

}  // namespace detail

static_assert(detail::report_places_sound(), "each death has a place of its own in the win report");

// The first death that holds, or nullptr.
constexpr const Death* find_death(const GameState& s)
{
    for (const Death& d : kDeaths)
        if (d.when.holds(s))
            return &d;
    return nullptr;
}

}  // namespace game
