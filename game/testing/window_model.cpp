// The in-memory window and its test harness.
#include "game/testing/window_model.h"

#include "game/controls.h"
#include "journal/decimal.h"

namespace game::testing {

// Keeps a window's state in memory and drives a game against it. Setters log the call first, then
// change the control if the id names one, so calls to unknown ids are recorded but alter nothing.
// The harness feeds events to the game, whose effects come back through these setters.
WindowModel::WindowModel()
{
    for (const ControlSpec& row : kControlTable)
        controls_[static_cast<std::size_t>(row.id)].caption = row.caption;
}

WindowModel::ControlModel* WindowModel::find(int id)
{
    return is_control_id(id) ? &controls_[static_cast<std::size_t>(id)] : nullptr;
}

const WindowModel::ControlModel* WindowModel::find(int id) const
{
    return is_control_id(id) ? &controls_[static_cast<std::size_t>(id)] : nullptr;
}

void WindowModel::log(const char* op, int id, std::string_view value)
{
    if (record)
        calls.push_back(std::string(op) + ' ' + journal::decimal(id) + ' ' + std::string(value));
}

void WindowModel::set_caption(int id, std::string_view text)
{
    log("caption", id, text);
    if (ControlModel* c = find(id))
        c->caption = text;
}

std::string WindowModel::get_caption(int id) const
{
    const ControlModel* c = find(id);
    return c ? c->caption : std::string();
}

void WindowModel::set_hidden(int id, bool hidden)
{
    log("hidden", id, hidden ? "1" : "0");
    if (ControlModel* c = find(id))
        c->hidden = hidden;
}

void WindowModel::set_disabled(int id, bool disabled)
{
    log("disabled", id, disabled ? "1" : "0");
    if (ControlModel* c = find(id))
        c->disabled = disabled;
}

// Text sent to an id other than the journal's is logged but not kept.
void WindowModel::insert_top_line(int id, std::string_view text)
{
    log("line", id, text);
    if (id == seam::kJournalId)
        lines_.emplace_front(text);
}

void WindowModel::show_message(std::string_view title, std::string_view text)
{
    log("message", 0, title);
    // Stored before the callback runs, so a handler already finds this box in messages(). Its
    // reference points into that vector and may dangle once another box is added.
    messages_.push_back({std::string(title), std::string(text)});
    if (on_message)
        on_message(messages_.back());
}

bool WindowModel::hidden(int id) const
{
    const ControlModel* c = find(id);
    return c && c->hidden;
}

bool WindowModel::disabled(int id) const
{
    const ControlModel* c = find(id);
    return c && c->disabled;
}

Harness::Harness() : Harness(true) {}

Harness::Harness(bool first_event)
{
    start_up(game);
    if (first_event)
        other();
}

void Harness::press(int id)
{
    // Runs first so that a restart left pending by a death happens before the control acts, in the
    // new game.
    other();
    control(id);
}

}  // namespace game::testing
