// The program in the browser: the start-up in its fixed order on the page's
// own elements, and the loop that hands every event to the rules. The page
// is closed with its tab; the loop only ends on a close request.
#include "shell/program.h"

#include "game/event_cycle.h"
#include "game/game_state.h"
#include "seam/clock.h"
#include "seam/random.h"
#include "shell/narration/narrated_window.h"
#include "shell/web/dom_window.h"
#include "shell/web/page.h"
#include "shell/web/web_events.h"
#include "shell/web/web_log.h"

namespace shell {

int run_program()
{
    web::Page& page = web::browser_page();
    web::DomWindow* dom = nullptr;
    web::WebEvents events(page, [&dom](int id) { return dom && dom->pressable(id); });
    web::DomWindow window(page, events);
    dom = &window;
    window.open(game::name_and_version(game::version()));
    events.window_shown();

    Narrator narrator([&page] { return page.focused_control(); });
    web::WebLog log(page);
    narrator.add_sink(log);
    NarratedWindow narrated(window, narrator);
    events.set_when_quiet([&narrator] { narrator.about_to_wait(); });

    seam::SystemClock clock;
    seam::SeededRandom random(seam::run_seed());
    game::Game game(narrated, clock, random);
    game::start_up(game);
    for (;;) {
        const game::WindowEvent event = events.wait_event();
        game::handle_event(game, event);
        if (event.kind == game::EventKind::Close)
            return 0;
    }
}

}  // namespace shell
