// The dispatch table, put together from the rules files' parts. Labels and
// the journal have no action; their events end after the per-event checks.
#include "game/actions.h"

#include <array>
#include <cassert>

namespace game {
namespace {

using Table = std::array<Action, kControlCount + 1>;  // index 0 names no control

Table make_table()
{
    Table t{};
    for (std::span<const Binding> part : {learning_source_actions, work_trade_actions, leisure_actions}) {
        for (const Binding& b : part) {
            Action& slot = t[static_cast<std::size_t>(id(b.control))];
            assert(!slot && "a control has one action");
            slot = b.action;
        }
    }
    return t;
}

}  // namespace

Action action_for(int control_id)
{
    static const Table actions = make_table();
    return is_control_id(control_id) ? actions[static_cast<std::size_t>(control_id)] : nullptr;
}

void dispatch(Game& g, int control_id)
{
    if (Action a = action_for(control_id))
        a(g);
}

}  // namespace game
