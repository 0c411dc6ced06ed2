// The desktop's parts wired to the shared middle.
#include "shell/session.h"

#include "shell/event_source.h"
#include "shell/toolkit.h"

namespace shell {

Session::Session(std::unique_ptr<QtWindow> opened, const seam::Clock& clock, seam::Random& random,
                 const Front& make_front)
    : DesktopParts(std::move(opened)),
      Middle(*window, window->events(), [w = window.get()] { return w->focused_id(); }, clock, random,
             make_front)
{
    narrator.add_sink(sink);
}

Session::~Session()
{
    // Nothing is told once the narrator is on its way out.
    window->events().detach();
}

std::unique_ptr<Session> open_game(const seam::Clock& clock, seam::Random& random, QString& error,
                                   const Session::Front& front)
{
    std::unique_ptr<QtWindow> window;
    {
        Toolkit::FatalGuard guard;
        window = open_main_window();
    }
    if (!window->is_open()) {
        error = QStringLiteral("cannot open the game window");
        return nullptr;
    }
    return std::make_unique<Session>(std::move(window), clock, random, front);
}

}  // namespace shell
