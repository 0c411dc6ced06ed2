// The program in the browser: the game on the page this program runs in,
// until a close request (the page itself is closed with its tab).
#include "shell/middle/program.h"

#include "seam/clock.h"
#include "seam/random.h"
#include "shell/web/page.h"
#include "shell/web/page_session.h"

namespace shell {

int run_program()
{
    seam::SystemClock clock;
    seam::SeededRandom random(seam::run_seed());
    return web::run_page(web::browser_page(), clock, random);
}

}  // namespace shell
