// The dispatch table: which action each control runs. Each rules file
// holds its part of it; labels and the journal have none. Also the visit
// tables, where the reveal map is read.
#pragma once

#include "game/action_kit.h"
#include "game/controls.h"
#include "game/game_state.h"

#include <span>

namespace game {

using Action = void (*)(Game&);

struct Binding {
    Control control;
    Action action;
};

// The parts, one per rules file: learning_sources.cpp, work_trade.cpp, leisure.cpp.
extern const std::span<const Binding> learning_source_actions;
extern const std::span<const Binding> work_trade_actions;
extern const std::span<const Binding> leisure_actions;

// A visit table and the control whose press runs it. Together the parts'
// `show` columns are what reveals each hidden control before Google's manual
// shows everything that is left.
struct VisitTable {
    Control source;
    std::span<const Visit> rows;
};

// The parts, one per rules file that counts visits.
extern const std::span<const VisitTable> learning_source_visits;
extern const std::span<const VisitTable> leisure_visits;

// The action of a control, or nullptr (labels, the journal, an unknown id).
Action action_for(int control_id);
// Runs the control's action if it has one; anything else does nothing.
void dispatch(Game& g, int control_id);

}  // namespace game
