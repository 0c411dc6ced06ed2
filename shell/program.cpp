// The desktop program: the start-up in its fixed order, the loop that hands
// every window event to the rules until the close request, and shutdown.
#include "shell/program.h"

#include "game/game_state.h"
#include "seam/clock.h"
#include "seam/random.h"
#include "shell/event_source.h"
#include "shell/main_window.h"
#include "shell/toolkit.h"

#include <memory>

namespace shell {

int run_program()
{
    QString error;
    std::unique_ptr<shell::Toolkit> toolkit = shell::Toolkit::start(error);
    if (!toolkit) {
        shell::report_start_failure(error);
        return 1;
    }

    std::unique_ptr<shell::QtWindow> window;
    {
        shell::Toolkit::FatalGuard guard;
        window = shell::open_main_window();
    }
    if (!window->is_open()) {
        shell::report_start_failure(QStringLiteral("cannot open the game window"));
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

}  // namespace shell
