// Seeded random play over many games, checking the record's invariants after
// every event. Prints its seed; VARNOKT_SEED=<n> replays a failing run.
#include "game/controls.h"
#include "game/event_cycle.h"
#include "game/testing/window_model.h"

#include "game/testing/test_seed.h"
#include "journal/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

using namespace game;
using game::testing::Harness;

namespace {

std::string flag_caption(const char* name, bool on)
{
    return std::string(name) + (on ? ": Y" : ": N");
}

}  // namespace

// Cheap on success: the message is built only when a check fails.
#define CHECK(cond)                                                                       \
    do {                                                                                  \
        if (!(cond))                                                                      \
            FAIL() << #cond << " at event " << n << " (pressed " << pressed << "), seed " \
                   << seed;                                                               \
    } while (false)

// Money and stocks never negative, captions match the record, the always-on
// controls stay, gauges in range after the checks, the journal only grows.
TEST(RandomPlay, InvariantsHoldOverRandomPlay)
{
    const std::uint64_t seed = game::testing::chosen_seed();
    RecordProperty("seed", std::to_string(seed));
    seam::SeededRandom dice(seed);
    Harness h;
    h.random = seam::SeededRandom(seed ^ 0x5eed);
    const GameState& s = h.state();

    std::vector<int> buttons;
    for (const ControlSpec& c : kControlTable)
        if (c.kind == ControlKind::Button)
            buttons.push_back(c.id);

    const long events = game::testing::env_count("VARNOKT_RANDOM_EVENTS", 1'000'000);
    long presses = 0;
    std::size_t lines = h.window.lines().size();
    std::string top = h.window.lines().front();
    std::vector<int> candidates;
    for (long n = 0; n < events; ++n) {
        // A third of the events are presses of something the player can reach.
        const bool press = dice.draw(2) == 0;
        int pressed = 0;
        if (press) {
            candidates.clear();
            for (int b : buttons)
                if (h.window.pressable(b))
                    candidates.push_back(b);
            pressed = candidates[static_cast<std::size_t>(
                dice.draw(static_cast<int>(candidates.size()) - 1))];
            h.control(pressed);
            ++presses;
        } else {
            h.other();
        }

        CHECK(s.money >= 0);
        CHECK(s.text_count >= 0 && s.html_count >= 0 && s.design_count >= 0);
        CHECK(h.window.get_caption(id(Control::Text)) == "Text: " + journal::decimal(s.text_count));
        CHECK(h.window.get_caption(id(Control::Html)) == "Html: " + journal::decimal(s.html_count));
        CHECK(h.window.get_caption(id(Control::Design)) == "Design: " + journal::decimal(s.design_count));
        CHECK(h.window.get_caption(id(Control::Backup)) == flag_caption("Backup", s.has_backup));
        CHECK(h.window.get_caption(id(Control::Domain)) == flag_caption("Domain", s.has_domain));
        CHECK(h.window.get_caption(id(Control::Hosting)) == flag_caption("Hosting", s.has_hosting));
        CHECK(h.window.get_caption(id(Control::Boost)) == flag_caption("Boost", s.boost_on));
        for (int c = 1; c <= kControlCount; ++c) {
            CHECK(in_group(c, Hidden) || !h.window.hidden(c));
            CHECK(in_group(c, Manual) || !h.window.disabled(c));
        }
        if (!press && !s.restart_pending) {
            CHECK(s.mood >= kGaugeMin && s.mood <= kGaugeMax && s.life >= kGaugeMin && s.life <= kGaugeMax);
            CHECK(s.day == 0 || s.day % kVirusPeriod != 0);
        }

        // New lines only on top, each a single line; older lines untouched.
        const std::deque<std::string>& journal = h.window.lines();
        CHECK(journal.size() >= lines);
        const std::size_t added = journal.size() - lines;
        CHECK(journal[added] == top);
        for (std::size_t i = 0; i < added; ++i)
            CHECK(journal[i].find_first_of("\n\r") == std::string::npos);
        lines = journal.size();
        top = journal.front();
    }
    std::printf("%ld events, %ld presses, %d deaths, %zu message boxes, %zu journal lines\n", events,
                presses, s.dead_bored + s.dead_fun + s.dead_overeat + s.dead_starving,
                h.window.messages().size(), lines);
    EXPECT_GT(presses, events / 4);
}

#undef CHECK
