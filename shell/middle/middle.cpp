// The session every front end shares, and its loop.
#include "shell/middle/middle.h"

#include "game/event_cycle.h"

namespace shell {

// The members build on one another in declaration order: narrated needs narrator, front wraps
// narrated, and game talks to front, or to narrated itself when make_front is empty or returns
// null.
Middle::Middle(seam::Window& shown, EventFeed& events, std::function<int()> focused,
               const seam::Clock& clock, seam::Random& random, const Front& make_front)
    : feed(events),
      narrator(std::move(focused)),
      narrated(shown, narrator),
      front(make_front ? make_front(narrated) : nullptr),
      game(front ? *front : static_cast<seam::Window&>(narrated), clock, random)
{
    feed.set_when_quiet([this] { narrator.about_to_wait(); });
    game::start_up(game);
}

std::optional<seam::WindowEvent> handle_next(game::Game& game, EventFeed& feed, bool wait)
{
    const std::optional<seam::WindowEvent> event = wait ? feed.wait_event() : feed.poll_event();
    if (event)
        game::handle_event(game, *event);
    return event;
}

void run_until_close(game::Game& game, EventFeed& feed)
{
    // With wait true handle_next always returns an event, so the optional is dereferenced without
    // a check.
    while (handle_next(game, feed, true)->kind != seam::EventKind::Close) {
    }
}

}  // namespace shell
