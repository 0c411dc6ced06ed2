// The desktop program: the start-up in its fixed order, the loop that hands
// every window event to the rules until the close request, and shutdown.
#include "shell/middle/program.h"
#include "shell/session.h"

#include "seam/clock.h"
#include "seam/random.h"
#include "shell/event_source.h"
#include "shell/session.h"
#include "shell/toolkit.h"

#include <memory>

namespace shell {

int run_program()
{
    return run_program({});
}

int run_program(const std::function<void(Session&)>& opened)
{
    QString error;
    std::unique_ptr<Toolkit> toolkit = Toolkit::start(error);
    if (!toolkit) {
        report_start_failure(error);
        return 1;
    }
    seam::SystemClock clock;
    seam::SeededRandom random(seam::run_seed());
    std::unique_ptr<Session> session = open_game(clock, random, error);
    if (!session) {
        report_start_failure(error);
        return 1;
    }
    if (opened)
        opened(*session);
    run_until_close(session->game, session->feed);
    session.reset();
    return 0;
}

}  // namespace shell
