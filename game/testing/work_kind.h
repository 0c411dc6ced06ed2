// The kind of work a control makes, buys or sells, for the tests that hold a
// press of that control against its row.
#pragma once

#include "game/controls.h"
#include "game/work_kinds.h"

namespace game::testing {

// The row of a stock's, Buy or Sell control, or nullptr.
constexpr const WorkKind* work_kind(Control c)
{
    for (const WorkKind& w : kWorkKinds)
        if (w.stock.control == c || w.buy == c || w.sell == c)
            return &w;
    return nullptr;
}

}  // namespace game::testing
