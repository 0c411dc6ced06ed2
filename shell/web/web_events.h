// The event source on the page: the browser's deliveries, which the page
// holds until the program asks, become the same events the desktop's window
// system gives, through the same queue.
#pragma once

#include "game/game_state.h"
#include "shell/middle/middle.h"
#include "shell/queue/event_queue.h"

#include <functional>
#include <optional>

namespace shell::web {

class Page;

// A delivery as the page codes it: the kind of `other` it stands for (0:
// none) and the control event it raises (control 0: none).
struct Delivery {
    int other = 0;
    int control = 0;
    EventQueue::Sub sub = EventQueue::Sub::None;
};
// Decoded from contract::delivery_code; nothing for a code that makes no sense.
std::optional<Delivery> decode_delivery(int code);

class WebEvents final : public EventFeed {
public:
    // `pressable` tells whether a control may still report a press.
    WebEvents(Page& page, std::function<bool(int)> pressable);

    // The window has been shown: the first event is there at once.
    void window_shown();
    // Sleeps in the browser until an event is there. No timeout.
    game::WindowEvent wait_event() override;
    // What is pending now, or nothing.
    std::optional<game::WindowEvent> poll_event() override;

    void set_when_quiet(std::function<void()> f) override { when_quiet_ = std::move(f); }

    EventQueue& queue() { return queue_; }
    // Takes every delivery the page holds into the queue.
    void take_deliveries();

private:
    // One delivery from the page, its `other` ahead of what it raised.
    bool take_one();

    Page& page_;
    std::function<bool(int)> pressable_;
    std::function<void()> when_quiet_;
    EventQueue queue_;
};

}  // namespace shell::web
