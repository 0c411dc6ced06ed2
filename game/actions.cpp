// The dispatch table: which action each control runs. Labels and the journal
// have none; their events end after the per-event checks.
#include "game/actions.h"

#include "game/controls.h"

#include <array>

namespace game {
namespace {

using Table = std::array<Action, kControlCount + 1>;  // index 0 names no control

constexpr Table make_table()
{
    Table t{};
    return t;
}

constexpr Table kActions = make_table();
static_assert(kActions.size() == kControlCount + 1);

}  // namespace

Action action_for(int control_id)
{
    return is_control_id(control_id) ? kActions[static_cast<std::size_t>(control_id)] : nullptr;
}

void dispatch(Game& g, int control_id)
{
    if (Action a = action_for(control_id))
        a(g);
}

}  // namespace game
