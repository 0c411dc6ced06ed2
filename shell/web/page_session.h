// The game on a page: the window on the page's elements, its event feed and
// the page's log as the reader's sink, driven by the middle every front end
// shares. The browser's program runs it on the real page; tests on a fake one.
#pragma once

#include "shell/middle/middle.h"
#include "shell/web/dom_window.h"
#include "shell/web/page.h"
#include "shell/web/web_events.h"
#include "shell/web/web_log.h"

namespace shell::web {

struct PageSession {
    // Opens the window on the page, shows it and starts the program's
    // start-up; the first event then starts the first game.
    PageSession(Page& page, const seam::Clock& clock, seam::Random& random, const Middle::Front& front = {});

    Page& page;
    WebEvents events;
    DomWindow window;
    WebLog log;
    Middle middle;
};

// The program on a page: the session, then the loop until a close request.
int run_page(Page& page, const seam::Clock& clock, seam::Random& random);

}  // namespace shell::web
