// Core throughput on the in-memory window: events that only run the checks,
// and presses that write a journal line. Prints table rows; no pass or fail.
#include "game/controls.h"
#include "game/event_cycle.h"
#include "game/testing/window_model.h"

#include "report.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

using namespace game;
using game::testing::Harness;
using Clock = std::chrono::steady_clock;

namespace {

// Best of several rounds, in events per second; the fastest round is the one
// least disturbed by the rest of the machine.
double rate(long per_round, int rounds, const std::function<void(long)>& body)
{
    double best = 0;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        body(per_round);
        const std::chrono::duration<double> dt = Clock::now() - t0;
        best = std::max(best, static_cast<double>(per_round) / dt.count());
    }
    return best;
}

// Keeps the player alive and unlocked so every press reaches its action.
void keep_alive(GameState& s)
{
    s.life = 50;
    s.mood = 50;
}

std::unique_ptr<Harness> google_veteran()
{
    auto h = std::make_unique<Harness>();
    for (int i = 0; i < 14; ++i) {
        keep_alive(h->state());
        h->press(Control::Google);
    }
    return h;
}

void rate_row(const char* name, double value, double goal)
{
    bench::row(name, bench::fmt("%.0f /s", value), bench::fmt(">= %.0f /s", goal), value >= goal);
}

}  // namespace

int main()
{
    constexpr long kEvents = 1'000'000;
    constexpr long kPresses = 100'000;

    auto idle = std::make_unique<Harness>();
    const double other = rate(kEvents, 5, [&](long n) {
        for (long i = 0; i < n; ++i)
            idle->other();
    });

    const double google = rate(kPresses, 5, [&](long n) {
        auto h = google_veteran();  // a fresh journal each round
        for (long i = 0; i < n; ++i) {
            keep_alive(h->state());
            h->state().google_visits = 14;  // stays in the range that writes a line
            h->control(id(Control::Google));
        }
    });

    const double text = rate(kPresses, 5, [&](long n) {
        auto h = google_veteran();
        for (long i = 0; i < n; ++i) {
            keep_alive(h->state());
            h->state().work_lock_until = 0;
            h->control(id(Control::Text));
        }
    });

    rate_row("core: handle_event, kind other", other, 1e6);
    rate_row("core: press Google (15th visit on)", google, 1e5);
    rate_row("core: press Text", text, 1e5);
    return 0;
}
