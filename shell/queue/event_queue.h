// The toolkit's queue of pending events, apart from any toolkit: what a
// delivery raises waits here, first in, first out, until the game takes it.
// Every front end fills it from its own window system. The standard library only.
#pragma once

#include "game/game_state.h"

#include <deque>
#include <functional>
#include <optional>

namespace shell {

class EventQueue {
public:
    // What tells two events of the same kind and control apart: a focus gain
    // of the journal is not its focus loss, a mouse press not its release.
    enum class Sub { None, Click, FocusIn, FocusOut, Typing };

    // Queues an event; merged into the newest pending one when equal to it.
    // `delivery` names the window system's delivery an `other` event stands
    // for, so that a move is not merged into a key stroke.
    void raise(game::WindowEvent event, int delivery = 0, Sub sub = Sub::None);
    void raise_control(int id, Sub sub) { raise({game::EventKind::Control, id}, 0, sub); }

    // The oldest event still due. A press whose control `pressable` says is
    // hidden or disabled by now never happened and is skipped.
    std::optional<game::WindowEvent> take(const std::function<bool(int)>& pressable);

    // While muted, every event raised is dropped: the game's own changes of
    // captions and of the journal never come back as events.
    void mute() { ++muted_; }
    void unmute() { --muted_; }

    // Around a modal message box: the presses still waiting are void (the box
    // took them away), none is taken while it is open, and afterwards an
    // event is waiting so the game goes on without further input.
    void message_opening();
    void message_closed();

    // Nothing is queued any more, for good.
    void close() { closed_ = true; }

    std::size_t pending() const { return queue_.size(); }

private:
    // Two pending events merge only when all of this is equal.
    struct Pending {
        game::WindowEvent event;
        int delivery;
        Sub sub;
        friend bool operator==(const Pending&, const Pending&) = default;
    };

    std::deque<Pending> queue_;
    int muted_ = 0;
    bool in_message_ = false;
    bool closed_ = false;
};

}  // namespace shell
