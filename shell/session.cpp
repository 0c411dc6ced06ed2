/*
 * Opens the main window and builds the game on it. open_game hands an opened window to Session,
 * whose members are built in declaration order, each on earlier ones: the rules write to front, or
 * straight to narrated when no front was made.
 */
#include "shell/session.h"

#include "shell/event_source.h"
#include "shell/toolkit.h"

namespace shell {

Session::Session(std::unique_ptr<QtWindow> opened, const seam::Clock& clock, seam::Random& random,
                 const Front& make_front)
    : window(std::move(opened)),
      sink(*window),
      narrator([w = window.get()] { return w->focused_id(); }),
      narrated(*window, narrator),
      front(make_front ? make_front(narrated) : nullptr),
      game(front ? *front : static_cast<seam::Window&>(narrated), clock, random)
{
    // The sink and the quiet hook are in place before start_up, so narration from the first game's
    // start can reach them.
    narrator.add_sink(sink);
    window->events().set_when_quiet([this] { narrator.about_to_wait(); });
    game::start_up(game);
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
