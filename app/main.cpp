// The program entry: the start-up in its fixed order, the loop that hands
// every window event to the rules until the close request, and shutdown.
#include "game/game_state.h"
#include "seam/clock.h"
#include "seam/random.h"
#include "shell/event_source.h"
#include "shell/main_window.h"
#include "shell/toolkit.h"

#include <cstdio>
#include <memory>

int main()
{
    QString error;
    std::unique_ptr<shell::Toolkit> toolkit = shell::Toolkit::start(error);
    if (!toolkit) {
        std::fprintf(stderr, "varnokt: %s\n", qUtf8Printable(error));
        return 1;
    }

    std::unique_ptr<shell::QtWindow> window;
    {
        shell::Toolkit::FatalGuard guard;
        window = shell::open_main_window();
    }
    if (!window->is_open()) {
        std::fputs("varnokt: cannot open the game window\n", stderr);
        return 1;
    }

    seam::SystemClock clock;
    seam::SeededRandom random(seam::run_seed());
    game::Game game(*window, clock, random);
    game::start_up(game);

    shell::run_until_close(game, window->events());

    window.reset();
    return 0;
}
