// The program's entry as every front end gives it: the window opened and
// played until the close request. Each front end defines it in its own file
// (shell/program.cpp for the desktop, shell/web/browser/program.cpp for the
// page).
#pragma once

namespace shell {

// 0 once the player closed the window; 1, the reason told, when the game
// could not start.
int run_program();

}  // namespace shell
