// The per-event cycle (virus, hunger rescue, work lock, pending new game,
// deaths, dispatch) and the small routines every action uses.
#pragma once

#include "game/game_state.h"
#include "game/work_kinds.h"

namespace game {

void handle_event(Game& g, const WindowEvent& event);
// Days between two strikes of the virus, which wipes the stock without a backup.
inline constexpr std::int32_t kVirusPeriod = 30;

// One day passes for the action of this control; true when the same control
// advanced the previous day as well (that repeat costs a mood point).
bool advance_day(Game& g, int control_id);
// A boost doubles output from the day it starts through kBoostDays after it.
inline constexpr std::int32_t kBoostDays = 10;
int multiplier(const GameState& s);
// Negative to charge, positive to receive. A refused charge writes its own line.
bool pay(Game& g, std::int32_t amount);
// Adds n units times the multiplier to a stock, caption in step; returns the
// change actually applied, which is less where the count is pinned at its limit.
std::int32_t add_stock(Game& g, const Stock& stock, std::int32_t n);
// Takes exactly n units (0 to the stock, not scaled by the multiplier) out
// of a stock, with the caption kept in step. Sales use this so a boosted
// sale of the last unit cannot leave a negative stock.
void take_stock(Game& g, const Stock& stock, std::int32_t n);
void reset_stock(Game& g);
void set_work_lock(Game& g, bool locked);
void show_control(Game& g, int control_id);
void hide_control(Game& g, int control_id);

// The journal routines with the current status filled in.
void write_journal(Game& g, std::string_view text);
void add_journal_raw(Game& g, std::string_view text);
// scramble() with the game's random source.
std::string scramble(Game& g, std::string_view phrase);

}  // namespace game
