// A game running in the real window on the offscreen platform, the way the
// program runs it, but draining events without blocking and with the message
// box replaced by a recorder so no test waits for a player.
#pragma once

#include "game/event_cycle.h"
#include "game/game_state.h"
#include "game/testing/window_model.h"
#include "shell/event_source.h"
#include "shell/main_window.h"
#include "shell/qt_text.h"
#include "shell/session.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

namespace shell::testing {

struct ShownMessage {
    QString title;
    QString text;
    QWidget* owner = nullptr;
    QString journal_top;  // the journal's first line while the box was open
};

class RunningGame {
public:
    // Built and shown, start-up values set; no event handled yet.
    RunningGame()
        : session(open_game(clock, random, error)), window(session->window.get()), game(session->game)
    {
        window->set_presenter([this](QWidget* owner, const QString& title, const QString& text) {
            messages.push_back({title, text, owner, journal_lines().value(0)});
            if (during_message)
                during_message();
        });
    }

    // Hands every event the toolkit has to the rules, as the loop would.
    // Returns what was handled, in order.
    std::vector<game::WindowEvent> drain()
    {
        std::vector<game::WindowEvent> handled;
        while (std::optional<game::WindowEvent> e = handle_next(game, window->events(), false))
            handled.push_back(*e);
        seen.insert(seen.end(), handled.begin(), handled.end());
        return handled;
    }

    // The journal's lines, newest first, without the empty last line.
    QStringList journal_lines() const
    {
        QStringList lines = window->journal()->toPlainText().split(u'\n');
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    QWidget* control(int id) const { return window->control(id); }
    QWidget* main() const { return window->widget(); }

    // The screen reader's side of the window, which tests stand in for.
    AccessibilitySink& sink() { return session->sink; }

    seam::FixedClock clock;
    seam::SeededRandom random{1};
    QString error;
    std::unique_ptr<Session> session;
    QtWindow* window;
    game::Game& game;
    std::vector<game::WindowEvent> seen;
    std::vector<ShownMessage> messages;
    std::function<void()> during_message;
};

inline game::WindowEvent control_event(int id)
{
    return {game::EventKind::Control, id};
}

inline game::WindowEvent other_event()
{
    return {game::EventKind::Other, 0};
}

// The index of the first event equal to `e` at or after `from`, or -1.
inline int index_of(const std::vector<game::WindowEvent>& events, const game::WindowEvent& e,
                    int from = 0)
{
    for (int i = from; i < static_cast<int>(events.size()); ++i)
        if (events[static_cast<std::size_t>(i)] == e)
            return i;
    return -1;
}

}  // namespace shell::testing
