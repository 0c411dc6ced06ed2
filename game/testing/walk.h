// The walks the scripts that test the real program play, played first here
// against the in-memory window, so that they read what the rules make of
// them (how many presses kill, what each line says, which presses reach the
// virus) instead of scripting the game's numbers.
#pragma once

#include "game/controls.h"
#include "game/testing/window_model.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::testing {

using Presses = std::vector<Control>;

// A line as a reader hears it: a status line without its stamp and the
// space after it, a raw line as it is.
std::string heard(std::string_view line);

// A game from the program's start, pressed the way a player clicks.
class Play {
public:
    explicit Play(std::uint64_t seed = 1);
    // One event, then the press; false, and nothing done, when the control
    // is hidden or disabled, as a click on it reaches nothing.
    bool press(Control c);
    bool press(const Presses& presses);
    // Any other event, as the real window has after every click.
    void event() { harness_.other(); }

    const GameState& state() const { return harness_.game.state; }
    GameState& state() { return harness_.game.state; }  // to set a game up
    const WindowModel& window() const { return harness_.window; }
    std::size_t boxes() const { return harness_.window.messages().size(); }
    // The newest line, heard.
    std::string top() const;
    // Whether the last press drew from the random source, that is, scrambled
    // words: its line then differs from run to run.
    bool scrambled() const { return scrambled_; }

private:
    Harness harness_;
    bool scrambled_ = false;
};

// Google from the first game's start until the death's box.
struct GoogleWalk {
    int presses = 0;  // the box opens at the event after this press
    std::string header;  // the first game's status line
    std::string first;   // the line of press 1
    std::string lethal;  // the line of the last press, or only its status and
                         // space when its words are scrambled
    std::string death;   // the death's line
};
std::optional<GoogleWalk> walk_google_to_death();

// Presses from a new game until `reached` holds after one of them: Google,
// then Text, Sell Text and noodles while the meal keeps the player alive,
// then `round` over and over, with that meal again wherever the life left
// after a round would not carry the player through a meal's presses.
// Nothing when no such walk keeps the player alive. `before` is played
// first, from the program's start.
using Goal = std::function<bool(const Play&)>;
std::optional<Presses> plan_walk(const Presses& before, const Presses& round, const Goal& reached);

// The scripts' two walks: after the Google walk's death to the press that
// makes the day the virus strikes at; from the program's start to the press
// that shows Boost.
std::optional<Presses> plan_to_virus(int google_presses);
std::optional<Presses> plan_to_boost();

}  // namespace game::testing
