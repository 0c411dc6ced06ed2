// The program: Qt started, the game's window opened and played until the
// close request. Each front end defines it in its own file.
#pragma once

#include <functional>

namespace shell {

struct Session;

// 0 once the player closed the window; 1, the reason told, when the game
// could not start.
int run_program();

// The same, with `opened` run once the game is up and before the loop: the
// start-up benchmark's probe.
int run_program(const std::function<void(Session&)>& opened);

}  // namespace shell
