// The page's delivery codes decoded into the queue's events, and the waits
// on the page for the next delivery.
#include "shell/web/web_events.h"

#include "game/controls.h"
#include "shell/web/page.h"
#include "shell/web/web_contract.h"

namespace shell::web {

namespace code = contract::delivery_code;

static_assert(contract::subs::click == int(EventQueue::Sub::Click));
static_assert(contract::subs::focus_in == int(EventQueue::Sub::FocusIn));
static_assert(contract::subs::focus_out == int(EventQueue::Sub::FocusOut));
static_assert(contract::subs::typing == int(EventQueue::Sub::Typing));
// Each part must stay below the next factor, or it would spill into the next part; the + 1 makes
// room for 0, no control.
static_assert(code::control_factor > contract::deliveries::repaint);
static_assert(code::sub_factor >= code::control_factor * (game::kControlCount + 1));

std::optional<Delivery> decode_delivery(int code)
{
    if (code < 0)
        return std::nullopt;
    Delivery d;
    d.other = code % code::control_factor;
    // A press of control 25 is 25 * control_factor + click * sub_factor; dividing leaves 25 plus
    // the sub's share, which the modulo removes.
    d.control = code / code::control_factor % (code::sub_factor / code::control_factor);
    const int sub = code / code::sub_factor;
    if (sub > contract::subs::typing || (d.control != 0 && !game::is_control_id(d.control)))
        return std::nullopt;
    // Control and sub come together or not at all; code 0 carries nothing and is refused.
    if ((d.control == 0) != (sub == contract::subs::none) || (d.other == 0 && d.control == 0))
        return std::nullopt;
    d.sub = EventQueue::Sub(sub);
    return d;
}

WebEvents::WebEvents(Page& page, std::function<bool(int)> pressable)
    : page_(page), pressable_(std::move(pressable))
{
}

void WebEvents::window_shown()
{
    queue_.raise({game::EventKind::Other, 0}, contract::deliveries::show);
}

bool WebEvents::take_one()
{
    const int code = page_.next_delivery();
    if (code < 0)
        return false;
    if (const std::optional<Delivery> d = decode_delivery(code)) {
        // A key typed into the journal carries both parts; Other is raised first to stay ahead.
        if (d->other)
            queue_.raise({game::EventKind::Other, 0}, d->other);
        if (d->control)
            queue_.raise({game::EventKind::Control, d->control}, 0, d->sub);
    }
    // True for a refused code too: it was consumed, and callers go on to the next.
    return true;
}

void WebEvents::take_deliveries()
{
    while (take_one()) {
    }
}

std::optional<game::WindowEvent> WebEvents::poll_event()
{
    // No new delivery is taken while an event is pending, as on the desktop.
    for (;;) {
        // pressable_ is passed at the taking, so a press of a button hidden by then is dropped.
        if (std::optional<game::WindowEvent> e = queue_.take(pressable_))
            return e;
        if (!take_one())
            return std::nullopt;
    }
}

game::WindowEvent WebEvents::wait_event()
{
    for (;;) {
        if (std::optional<game::WindowEvent> e = poll_event())
            return *e;
        // Runs before each sleep, so it runs again when a delivery ends the wait but yields no
        // event.
        if (when_quiet_)
            when_quiet_();
        page_.wait_delivery();
    }
}

}  // namespace shell::web
