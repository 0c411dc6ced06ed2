// The reveal map as a whole: every control hidden at a new game is shown by
// some row of a visit table whose own control the player can already reach,
// so that taking out a row that alone shows a control fails here.
#include "game/controls.h"
#include "game/testing/reveal_map.h"
#include "game/testing/window_model.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

using namespace game;
using namespace game::testing;

namespace {

// The controls a player can come to see from a new game by the visit
// tables' rows alone: first the ones a new game leaves visible, then, over
// and over, whatever a row of a reachable source shows.
std::set<Control> reachable(const std::vector<Reveal>& map)
{
    std::set<Control> seen;
    for (Control c : kAllControls)
        if (!in_group(id(c), Hidden))
            seen.insert(c);
    for (bool grew = true; grew;) {
        grew = false;
        for (const Reveal& r : map)
            if (seen.contains(r.source) && seen.insert(r.shown).second)
                grew = true;
    }
    return seen;
}

// The names of the hidden controls out of reach.
std::vector<std::string> hidden_beyond(const std::set<Control>& seen)
{
    std::vector<std::string> left;
    for (int c : kHiddenAtNewGame)
        if (!seen.contains(static_cast<Control>(c)))
            left.push_back(find_control(c)->name);
    return left;
}

const std::vector<std::string> kManualOnly{find_control(id(Control::Boost))->name};

}  // namespace

// Everything hidden is met on the way but Boost, which only Google's manual
// brings; the manual covers every hidden control.
TEST(RevealMap, EveryHiddenControlIsReachable)
{
    const std::vector<Reveal> map = reveal_map();
    EXPECT_EQ(hidden_beyond(reachable(map)), kManualOnly);
    for (int c : kHiddenAtNewGame)
        EXPECT_TRUE(in_group(c, Manual)) << "control " << c << " is hidden but not in the manual";
}

// The check above catches a lost way in: without any row that is the only
// one showing its control, some hidden control is out of reach.
TEST(RevealMap, ASoleRevealTakenOutIsMissed)
{
    const std::vector<Reveal> map = reveal_map();
    int sole = 0;
    for (std::size_t i = 0; i < map.size(); ++i) {
        std::vector<Reveal> without = map;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        bool elsewhere = false;
        for (const Reveal& r : without)
            elsewhere = elsewhere || r.shown == map[i].shown;
        if (elsewhere || !in_group(id(map[i].shown), Hidden))
            continue;
        ++sole;
        SCOPED_TRACE(std::string(find_control(id(map[i].source))->name) + "'s row showing "
                     + find_control(id(map[i].shown))->name);
        EXPECT_NE(hidden_beyond(reachable(without)), kManualOnly);
    }
    EXPECT_GT(sole, 0);
}
