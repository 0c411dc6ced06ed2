// The in-memory window and its test harness.
#include "game/testing/window_model.h"

#include "game/controls.h"

namespace game::testing {

// Each caption goes into the slot of the row's own id, so the order of the table does not matter
// and slot 0 stays blank.
WindowModel::WindowModel()
{
    for (const ControlSpec& row : kControlTable)
        controls_[static_cast<std::size_t>(row.id)].caption = QString::fromUtf8(row.caption);
}

// Null for an id that names no control. The setters then change nothing and the getters answer an
// empty caption or false, though a setter's call is still logged.
WindowModel::ControlModel* WindowModel::find(int id)
{
    return is_control_id(id) ? &controls_[static_cast<std::size_t>(id)] : nullptr;
}

const WindowModel::ControlModel* WindowModel::find(int id) const
{
    return is_control_id(id) ? &controls_[static_cast<std::size_t>(id)] : nullptr;
}

void WindowModel::log(const char* op, int id, const QString& value)
{
    if (record)
        calls.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(op)).arg(id).arg(value));
}

void WindowModel::set_caption(int id, const QString& text)
{
    log("caption", id, text);
    if (ControlModel* c = find(id))
        c->caption = text;
}

QString WindowModel::get_caption(int id) const
{
    const ControlModel* c = find(id);
    return c ? c->caption : QString();
}

void WindowModel::set_hidden(int id, bool hidden)
{
    log("hidden", id, QString::number(hidden));
    if (ControlModel* c = find(id))
        c->hidden = hidden;
}

void WindowModel::set_disabled(int id, bool disabled)
{
    log("disabled", id, QString::number(disabled));
    if (ControlModel* c = find(id))
        c->disabled = disabled;
}

// Text for any id but the journal's is logged and dropped.
void WindowModel::insert_top_line(int id, const QString& text)
{
    log("line", id, text);
    if (id == seam::kJournalId)
        lines_.prepend(text);
}

// The message is stored before the callback runs, so `messages()` already counts it there. The
// reference passed on points into the vector and may dangle once another message is added.
void WindowModel::show_message(const QString& title, const QString& text)
{
    log("message", 0, title);
    messages_.push_back({title, text});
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

// Does not ask `pressable`, so a test can press a hidden or disabled control.
void Harness::press(int id)
{
    other();
    control(id);
}

}  // namespace game::testing
