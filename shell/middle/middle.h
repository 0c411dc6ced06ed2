// The middle every front end drives: the narration in front of the front
// end's window, the rules' record with the program's start-up done, and the
// loop that hands each event to the rules until a close request. A front end
// brings its window, its event feed and its reader's sinks; the rest is here,
// once. The standard library only.
#pragma once

#include "game/game_state.h"
#include "seam/clock.h"
#include "seam/random.h"
#include "seam/window.h"
#include "shell/narration/narrated_window.h"
#include "shell/narration/narrator.h"

#include <functional>
#include <memory>
#include <optional>

namespace shell {

// A front end's events, as its window system delivers them.
class EventFeed {
public:
    virtual ~EventFeed() = default;
    // Blocks in the window system's own wait until an event is there.
    virtual seam::WindowEvent wait_event() = 0;
    // What is pending now, or nothing; never blocks.
    virtual std::optional<seam::WindowEvent> poll_event() = 0;
    // Runs when every event there is has been handled and the wait is about
    // to sleep: the narrator tells a reader then what the input wrote.
    virtual void set_when_quiet(std::function<void()> f) = 0;
};

struct Middle {
    // What the rules talk to, put in front of the narrated window: tests
    // record there what the rules wrote. None: the narrated window itself.
    using Front = std::function<std::unique_ptr<seam::Window>(seam::Window& narrated)>;

    // `focused` names the front end's control with the keyboard focus, 0 for none.
    Middle(seam::Window& shown, EventFeed& feed, std::function<int()> focused, const seam::Clock& clock,
           seam::Random& random, const Front& make_front = {});
    Middle(const Middle&) = delete;
    Middle& operator=(const Middle&) = delete;

    EventFeed& feed;
    Narrator narrator;
    NarratedWindow narrated;
    std::unique_ptr<seam::Window> front;
    game::Game game;
};

// Hands the next event to the rules and returns it: with `wait` it blocks
// until there is one, without it takes only what is pending (nothing when
// nothing is). The one place events reach the rules, for every front end,
// the benchmarks and the tests alike.
std::optional<seam::WindowEvent> handle_next(game::Game& game, EventFeed& feed, bool wait);

// The program's loop: every event goes to the rules, the close request too,
// and the loop ends once a close request has been handled.
void run_until_close(game::Game& game, EventFeed& feed);

}  // namespace shell
