// Every button's action, one function each, grouped by the file that holds
// it. Only the dispatch table in actions.cpp needs this list.
#pragma once

#include "game/game_state.h"

namespace game::act {

// learning_sources.cpp
void google(Game& g);
void forum(Game& g);
void stackoverflow(Game& g);
void friend_help(Game& g);
void github(Game& g);

// work_trade.cpp
void write_text(Game& g);
void make_html(Game& g);
void draw_design(Game& g);
void backup(Game& g);
void buy_text(Game& g);
void buy_html(Game& g);
void buy_design(Game& g);
void buy_domain(Game& g);
void buy_hosting(Game& g);
void sell_text(Game& g);
void sell_html(Game& g);
void sell_design(Game& g);
void boost(Game& g);

// leisure.cpp
void noodles(Game& g);
void mcdonut(Game& g);
void home_food(Game& g);
void walk(Game& g);
void conference(Game& g);
void club(Game& g);
void win(Game& g);

}  // namespace game::act
