// The window operations on the page: each kept here, then handed to the
// page as its call.
#include "shell/web/dom_window.h"

#include "shell/web/page.h"
#include "shell/web/web_contract.h"
#include "shell/web/web_events.h"

namespace shell::web {

namespace {

int kind_code(game::ControlKind kind)
{
    switch (kind) {
    case game::ControlKind::Button:
        return contract::kinds::button;
    case game::ControlKind::Label:
        return contract::kinds::label;
    case game::ControlKind::TextBox:
        break;
    }
    return contract::kinds::text_box;
}

}  // namespace

DomWindow::State* DomWindow::find(int id)
{
    // The range test must come before the indexing. The array has one slot more than there are
    // controls, so an identifier is its own index.
    if (!game::is_control_id(id) || !controls_[std::size_t(id)].exists)
        return nullptr;
    return &controls_[std::size_t(id)];
}

const DomWindow::State* DomWindow::find(int id) const
{
    return const_cast<DomWindow*>(this)->find(id);
}

void DomWindow::open(std::string_view title)
{
    page_.open_window(title, game::kWindowWidth, game::kWindowHeight);
    for (const game::ControlSpec& row : game::kControlTable) {
        State& s = controls_[std::size_t(int(row.id))];
        s.exists = true;
        s.caption = row.caption;
        page_.create_control(row.id, kind_code(row.kind), row.name, row.x, row.y, row.width, row.height,
                             s.caption);
    }
}

void DomWindow::set_caption(int id, std::string_view text)
{
    State* s = find(id);
    if (!s)
        return;
    s->caption = text;
    // The journal has no caption to show; its text is its lines.
    if (id == seam::kJournalId)
        return;
    page_.set_caption(id, text);
}

std::string DomWindow::get_caption(int id) const
{
    const State* s = find(id);
    return s ? s->caption : std::string();
}

void DomWindow::set_hidden(int id, bool hidden)
{
    State* s = find(id);
    if (!s || s->hidden == hidden)
        return;
    s->hidden = hidden;
    page_.set_hidden(id, hidden);
}

void DomWindow::set_disabled(int id, bool disabled)
{
    State* s = find(id);
    if (!s || s->disabled == disabled)
        return;
    s->disabled = disabled;
    page_.set_disabled(id, disabled);
}

void DomWindow::insert_top_line(int id, std::string_view text)
{
    if (id != seam::kJournalId || !find(id))
        return;
    page_.insert_top_line(id, text);
}

void DomWindow::show_message(std::string_view title, std::string_view text)
{
    EventQueue& q = events_.queue();
    // What the page delivered before the box opened happened before it.
    events_.take_deliveries();
    q.message_opening();
    page_.open_box(title, text);
    // What came while it was open: the journal's focus going to the box and
    // back still counts; presses were the box's.
    events_.take_deliveries();
    q.message_closed();
}

bool DomWindow::pressable(int id) const
{
    const State* s = find(id);
    return s && !s->hidden && !s->disabled;
}

}  // namespace shell::web
