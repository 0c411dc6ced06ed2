// The per-control actions: one table indexed by control identifier.
#pragma once

#include "game/game_state.h"

namespace game {

using Action = void (*)(Game&);

// The action of a control, or nullptr (labels, the journal, an unknown id).
Action action_for(int control_id);
// Runs the control's action if it has one; anything else does nothing.
void dispatch(Game& g, int control_id);

}  // namespace game
