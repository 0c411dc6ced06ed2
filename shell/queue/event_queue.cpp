// Raising and taking pending events: a repeat merged, presses dropped while
// the box is open or once their control can no longer be pressed.
#include "shell/queue/event_queue.h"

#include "game/controls.h"

#include <algorithm>

namespace shell {

void EventQueue::raise(game::WindowEvent event, int delivery, Sub sub)
{
    if (muted_ > 0 || closed_)
        return;
    // The box takes every press while it is open; what the journal reports
    // (its focus going to the box and back) still counts as an event.
    if (in_message_ && event.kind == game::EventKind::Control
        && event.control_id != game::id(game::Control::Journal))
        return;
    const Pending p{event, delivery, sub};
    if (!queue_.empty() && queue_.back() == p)
        return;
    queue_.push_back(p);
}

std::optional<game::WindowEvent> EventQueue::take(const std::function<bool(int)>& pressable)
{
    while (!queue_.empty()) {
        const game::WindowEvent e = queue_.front().event;
        queue_.pop_front();
        // Hidden or disabled since it was raised: the press never happened.
        if (e.kind == game::EventKind::Control && pressable && !pressable(e.control_id))
            continue;
        return e;
    }
    return std::nullopt;
}

void EventQueue::message_opening()
{
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [](const Pending& p) { return p.event.kind == game::EventKind::Control; }),
                 queue_.end());
    in_message_ = true;
}

void EventQueue::message_closed()
{
    in_message_ = false;
    raise({game::EventKind::Other, 0});
}

}  // namespace shell
