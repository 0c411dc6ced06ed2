// The game as the program opens it, for the program, the benchmark and the
// tests alike: the main window, the narration with the platform's sink in
// front of it, and the rules' record with the first game started.
#pragma once

#include "game/game_state.h"
#include "seam/clock.h"
#include "seam/random.h"
#include "seam/window.h"
#include "shell/accessibility.h"
#include "shell/main_window.h"
#include "shell/narration/narrated_window.h"
#include "shell/narration/narrator.h"

#include <QString>

#include <functional>
#include <memory>

namespace shell {

struct Session {
    // What the rules talk to, put in front of the narrated window: tests
    // record there what the rules wrote. None: the narrated window itself.
    using Front = std::function<std::unique_ptr<seam::Window>(seam::Window& narrated)>;

    Session(std::unique_ptr<QtWindow> opened, const seam::Clock& clock, seam::Random& random,
            const Front& front);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::unique_ptr<QtWindow> window;
    AccessibilitySink sink;
    Narrator narrator;
    NarratedWindow narrated;
    std::unique_ptr<seam::Window> front;
    game::Game game;
};

// Opens the window, with Qt's fatal messages turned into `error` and exit
// status 1, and starts the first game. Null, with the reason in `error`,
// when the window did not open. Needs the running application.
std::unique_ptr<Session> open_game(const seam::Clock& clock, seam::Random& random, QString& error,
                                   const Session::Front& front = {});

}  // namespace shell
