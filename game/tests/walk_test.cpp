// The walks the reader scripts take from the facts: each must do, on a game of
// the test's own, what the facts report of it, under any seed, since the real
// program's random source is seeded anew every run.
#include "game/controls.h"
#include "game/deaths.h"
#include "game/event_cycle.h"
#include "game/testing/walk.h"
#include "game/testing/window_model.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using namespace game;
using namespace game::testing;

namespace {

const std::string kWiped = "Злобные вирусы уничтожили все результаты вашей работы: тексты, дизайн, код";

// A click on the control, as the real window has it, only if it can reach it.
bool click(Harness& h, Control c)
{
    h.other();
    if (!h.window.pressable(id(c)))
        return false;
    h.control(id(c));
    return true;
}

std::string top(const Harness& h) { return heard(h.window.lines().front()); }

// The walks are played under each of these seeds.
class WalkUnderSeed : public ::testing::TestWithParam<std::uint64_t> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Seeds, WalkUnderSeed, ::testing::Values(1u, 2u, 77u, 4096u),
                         [](const ::testing::TestParamInfo<std::uint64_t>& row) {
                             return "seed" + std::to_string(row.param);
                         });

// The scripts press Google as often as reported and wait for the box then.
TEST_P(WalkUnderSeed, GoogleWalkDiesAfterItsCount)
{
    const std::optional<GoogleWalk> walk = walk_google_to_death();
    ASSERT_TRUE(walk);
    Harness h;
    h.random = seam::SeededRandom(GetParam());
    EXPECT_EQ(top(h), walk->header);
    for (int n = 1; n <= walk->presses; ++n) {
        SCOPED_TRACE("press " + std::to_string(n));
        ASSERT_TRUE(click(h, Control::Google));
        const std::string line = top(h);
        if (n == 1) {
            EXPECT_EQ(line, walk->first);
        }
        h.other();
        ASSERT_EQ(h.window.messages().size(), n == walk->presses ? 1u : 0u);
        if (n == walk->presses) {
            EXPECT_TRUE(line.starts_with(walk->lethal)) << line;
            EXPECT_EQ(h.window.messages().front().title, kDeathTitle);
            ASSERT_GE(h.window.lines().size(), std::size_t{2});
            EXPECT_EQ(heard(h.window.lines().at(1)), walk->death);
        }
    }
}

// A press's line is given whole only when no seed changes it; Google's
// visits 5 to 9 are scrambled, the others not.
TEST(Walk, ScrambledPresses)
{
    const struct {
        const char* name;
        std::int32_t visit;
        bool scrambled;
    } rows[] = {
        {"first visit", 1, false},
        {"second visit", 2, false},
        {"fourth visit", 4, false},
        {"fifth visit", 5, true},
        {"ninth visit", 9, true},
        {"tenth visit", 10, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Play play;
        play.state().google_visits = row.visit - 1;
        ASSERT_TRUE(play.press(Control::Google));
        EXPECT_EQ(play.state().google_visits, row.visit);
        EXPECT_EQ(play.scrambled(), row.scrambled);
    }
}

// After the Google walk's death: every press reaches its control, nobody
// dies, and only the last press makes the day the virus strikes at,
// whose line comes at the next event.
TEST_P(WalkUnderSeed, VirusWalk)
{
    const std::optional<GoogleWalk> google = walk_google_to_death();
    ASSERT_TRUE(google);
    const std::optional<Presses> walk = plan_to_virus(google->presses);
    ASSERT_TRUE(walk);
    ASSERT_FALSE(walk->empty());
    EXPECT_EQ(walk->front(), Control::Google);  // the scripts check its line as the new game's first
    Harness h;
    h.random = seam::SeededRandom(GetParam());
    for (int n = 0; n < google->presses; ++n)
        ASSERT_TRUE(click(h, Control::Google)) << "Google press " << n + 1;
    h.other();
    ASSERT_EQ(h.window.messages().size(), 1u);
    for (std::size_t n = 0; n < walk->size(); ++n) {
        ASSERT_TRUE(click(h, (*walk)[n])) << "press " << n + 1 << " reaches nothing";
        const bool virus_day = h.state().day > 0 && h.state().day % kVirusPeriod == 0;
        EXPECT_EQ(virus_day, n + 1 == walk->size()) << "press " << n + 1;
    }
    h.other();
    EXPECT_EQ(h.window.messages().size(), 1u);
    EXPECT_EQ(top(h), kWiped);
}

// From the start: Google, then Text, whose caption the speech test hears
// change; nobody dies, and Boost can be pressed after the last press only.
TEST_P(WalkUnderSeed, BoostWalk)
{
    const std::optional<Presses> walk = plan_to_boost();
    ASSERT_TRUE(walk);
    ASSERT_GE(walk->size(), std::size_t{2});
    EXPECT_EQ((*walk)[0], Control::Google);
    EXPECT_EQ((*walk)[1], Control::Text);
    Harness h;
    h.random = seam::SeededRandom(GetParam());
    for (std::size_t n = 0; n < walk->size(); ++n) {
        ASSERT_FALSE(h.window.pressable(id(Control::Boost))) << "before press " << n + 1;
        ASSERT_TRUE(click(h, (*walk)[n])) << "press " << n + 1 << " reaches nothing";
    }
    h.other();
    EXPECT_TRUE(h.window.messages().empty());
    EXPECT_TRUE(h.window.pressable(id(Control::Boost)));
}
