// The reveal map in one list: every cell of the visit tables' `show` columns,
// as the control pressed, the visit counts of its row and the control the row
// shows, read from the rules' own tables. Besides these, the event cycle shows
// the friend when life runs low, and Google's manual shows all that is left.
#pragma once

#include "game/actions.h"
#include "game/controls.h"

#include <vector>

namespace game::testing {

struct Reveal {
    Control source;
    Counts counts;
    bool while_friendless;
    Control shown;
};

inline std::vector<Reveal> reveal_map()
{
    std::vector<Reveal> map;
    for (std::span<const VisitTable> part : {learning_source_visits, leisure_visits})
        for (const VisitTable& table : part)
            for (const Visit& row : table.rows)
                for (Control c : row.show)
                    if (c != Control{})
                        map.push_back({table.source, row.counts, row.while_friendless, c});
    return map;
}

}  // namespace game::testing
