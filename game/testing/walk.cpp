// The scripts' walks, played against the in-memory window.
#include "game/testing/walk.h"

#include "game/event_cycle.h"
#include "game/game_state.h"
#include "game/testing/status_line.h"

namespace game::testing {
namespace {

// Each press costs a point of life, so no walk without food outlasts this.
constexpr int kLongestFast = kGaugeMax - kGaugeMin + 2;
// Rounds a planned walk may take before it is given up.
constexpr int kMostRounds = 1000;

// Money from a text, then food for it.
const Presses kMeal{Control::Text, Control::SellText, Control::Noodles};

struct Step {
    Presses walk;
    bool reached = false;
};

// The walk and `round` after it, press by press until the goal holds.
// Nothing when a press finds its control out of reach, when a death follows,
// or when fewer than `reserve` points of life are left above the band short
// of the goal.
std::optional<Step> with_round(const Presses& before, const Presses& walk, const Presses& round,
                               const Goal& reached, std::int32_t reserve)
{
    Play play;
    if (!play.press(before))
        return std::nullopt;
    play.event();
    const std::size_t boxes = play.boxes();
    if (!play.press(walk))
        return std::nullopt;
    Step step{walk};
    for (Control c : round) {
        if (!play.press(c))
            return std::nullopt;
        step.walk.push_back(c);
        step.reached = reached(play);
        if (step.reached)
            break;
    }
    play.event();
    if (play.boxes() != boxes)
        return std::nullopt;
    if (!step.reached && play.state().life - kGaugeMin < reserve)
        return std::nullopt;
    return step;
}

}  // namespace

std::string heard(std::string_view line)
{
    return std::string(status_of(line) ? journal::strip_timestamp(line) : line);
}

Play::Play(std::uint64_t seed)
{
    harness_.random = seam::SeededRandom(seed);
}

bool Play::press(Control c)
{
    harness_.other();
    if (!harness_.window.pressable(id(c)))
        return false;
    const seam::SeededRandom before = harness_.random;
    harness_.control(id(c));
    seam::SeededRandom was = before;
    seam::SeededRandom now = harness_.random;
    scrambled_ = was.next() != now.next();
    return true;
}

bool Play::press(const Presses& presses)
{
    for (Control c : presses)
        if (!press(c))
            return false;
    return true;
}

std::string Play::top() const
{
    const auto& lines = harness_.window.lines();
    return lines.empty() ? std::string() : heard(lines.front());
}

std::optional<GoogleWalk> walk_google_to_death()
{
    Play play;
    GoogleWalk walk;
    walk.header = play.top();
    for (int n = 1; n <= kLongestFast; ++n) {
        if (!play.press(Control::Google))
            return std::nullopt;
        const std::string line = play.window().lines().front();
        if (n == 1)
            walk.first = heard(line);
        play.event();
        if (play.boxes() == 0)
            continue;
        walk.presses = n;
        walk.lethal = heard(line);
        if (play.scrambled())
            walk.lethal.resize(walk.lethal.size() - text_of(line).size());
        // The death writes its line, then the separator above it.
        walk.death = heard(play.window().lines().at(1));
        return walk;
    }
    return std::nullopt;
}

std::optional<Presses> plan_walk(const Presses& before, const Presses& round, const Goal& reached)
{
    Presses walk{Control::Google};
    bool feeding = true;
    for (int rounds = 0; rounds < kMostRounds; ++rounds) {
        std::optional<Step> next;
        if (feeding)
            next = with_round(before, walk, kMeal, reached, 0);
        if (!next) {
            feeding = false;
            next = with_round(before, walk, round, reached, static_cast<std::int32_t>(kMeal.size()));
        }
        if (!next)
            next = with_round(before, walk, kMeal, reached, 0);
        if (!next)
            return std::nullopt;
        if (next->reached)
            return next->walk;
        walk = std::move(next->walk);
    }
    return std::nullopt;
}

std::optional<Presses> plan_to_virus(int google_presses)
{
    const Presses google(static_cast<std::size_t>(google_presses), Control::Google);
    return plan_walk(google, {Control::Text, Control::SellText}, [](const Play& play) {
        const std::int32_t day = play.state().day;
        return day > 0 && day % kVirusPeriod == 0;
    });
}

std::optional<Presses> plan_to_boost()
{
    return plan_walk({}, {Control::Google, Control::Text},
                     [](const Play& play) { return play.window().pressable(id(Control::Boost)); });
}

}  // namespace game::testing
