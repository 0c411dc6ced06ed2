// The game as the desktop program opens it, for the program, the benchmark
// and the tests alike: the main window on Qt widgets and its reader's sink,
// driven by the middle every front end shares, with the first game armed.
#pragma once

#include "seam/clock.h"
#include "seam/random.h"
#include "shell/accessibility.h"
#include "shell/main_window.h"
#include "shell/middle/middle.h"

#include <QString>

#include <functional>
#include <memory>

namespace shell {

// The desktop's own parts, made before the middle that drives them.
struct DesktopParts {
    explicit DesktopParts(std::unique_ptr<QtWindow> opened) : window(std::move(opened)), sink(*window) {}

    std::unique_ptr<QtWindow> window;
    AccessibilitySink sink;
};

struct Session : DesktopParts, Middle {
    using Front = Middle::Front;

    Session(std::unique_ptr<QtWindow> opened, const seam::Clock& clock, seam::Random& random,
            const Front& front);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Opens the window, with Qt's fatal messages turned into `error` and exit
// status 1, and starts the first game. Null, with the reason in `error`,
// when the window did not open. Needs the running application.
std::unique_ptr<Session> open_game(const seam::Clock& clock, seam::Random& random, QString& error,
                                   const Session::Front& front = {});

// The desktop program, with `opened` run once the game is up and before the
// loop: the start-up benchmark's probe.
int run_program(const std::function<void(Session&)>& opened);

}  // namespace shell
