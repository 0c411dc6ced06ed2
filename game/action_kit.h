// Building blocks the action tables share: journal phrases whose numbers are
// filled in at the time of the press, and the per-count rows of everything
// that counts its visits (the learning sources, the conference, the club).
#pragma once

#include "game/controls.h"
#include "game/game_state.h"


#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <initializer_list>
#include <span>

namespace game {

// A journal text; each "{}" takes the next number, "{k}" (one digit) the
// k-th from 0, in decimal. Numbers the rules use come in as constants, so a
// rule and its phrase cannot drift apart.
struct Phrase {
    std::string_view text;
    bool scrambled = false;
};

constexpr Phrase plain(std::string_view text) { return {text, false}; }
constexpr Phrase scrambled(std::string_view text) { return {text, true}; }

std::string fill(std::string_view text, std::initializer_list<std::int32_t> numbers);
// The phrase with its numbers, passed through the scrambler if it asks for it.
std::string say(Game& g, const Phrase& phrase, std::initializer_list<std::int32_t> numbers = {});

using Effect = void (*)(Game&);

// The visit counts a row answers to: one count, or a closed range.
struct Counts {
    std::int32_t first = 0;
    std::int32_t last = first;
};

// One row of a visit table. Its effects run in declaration order: the
// reveals, `before`, the journal line, `after`.
struct Visit {
    Counts counts;
    bool while_friendless = false;  // only while friend_visits is 0; else the next row that fits
    std::array<Control, 4> show{};  // Control{} shows nothing
    Effect before = nullptr;
    Phrase line;
    std::int32_t GameState::*number = nullptr;  // written for "{}"; by default the visit count
    Effect after = nullptr;
};

// Runs the first row that fits `count`. Counts past every row do nothing.
// A row's line gets its number ("{}" or "{0}") and then `extra` ("{1}" on).
void run_visit(Game& g, std::span<const Visit> rows, std::int32_t count,
               std::initializer_list<std::int32_t> extra = {});

}  // namespace game
