// The page's parts wired to the shared middle.
#include "shell/web/page_session.h"

namespace shell::web {

// Members are built in declaration order, so the lambda may only run once window exists; the comma
// expression opens the window before middle receives it.
PageSession::PageSession(Page& p, const seam::Clock& clock, seam::Random& random, const Middle::Front& front)
    : page(p),
      events(p, [this](int id) { return window.pressable(id); }),
      window(p, events),
      log(p),
      middle((window.open(game::name_and_version(game::version())), window), events,
             [&p] { return p.focused_control(); }, clock, random, front)
{
    middle.narrator.add_sink(log);
    // Raises an event, so the first wait returns without sleeping.
    events.window_shown();
}

int run_page(Page& page, const seam::Clock& clock, seam::Random& random)
{
    PageSession session(page, clock, random);
    run_until_close(session.middle.game, session.events);
    return 0;
}

}  // namespace shell::web
