// An in-memory window for tests and benchmarks: caption, hidden and disabled
// per control, the journal's lines newest first, and every message box shown.
// Plus a test harness that starts the game like the app, with a pinned clock.
#pragma once

#include "game/controls.h"
#include "game/event_cycle.h"
#include "game/game_state.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Whether a control's row carries any of the group flags given: what a
// test holds a window's hidden and disabled controls against. In the rules'
// namespace, as the tests of every window name it.
constexpr bool in_group(int control_id, unsigned groups)
{
    const ControlSpec* c = find_control(control_id);
    return c && (c->groups & groups);
}

}  // namespace game

namespace game::testing {

class WindowModel final : public Window {
public:
    struct Message {
        std::string title;
        std::string text;
        friend bool operator==(const Message&, const Message&) = default;
    };

    // Every control as created: visible, enabled, its first caption.
    WindowModel();

    void set_caption(int id, std::string_view text) override;
    std::string get_caption(int id) const override;
    void set_hidden(int id, bool hidden) override;
    void set_disabled(int id, bool disabled) override;
    void insert_top_line(int id, std::string_view text) override;
    void show_message(std::string_view title, std::string_view text) override;

    bool hidden(int id) const;
    bool disabled(int id) const;
    // Visible and enabled: a press can reach it.
    bool pressable(int id) const { return !hidden(id) && !disabled(id); }

    const std::deque<std::string>& lines() const { return lines_; }  // newest first
    const std::vector<Message>& messages() const { return messages_; }

    // Called inside show_message, while the box would be open.
    std::function<void(const Message&)> on_message;

    // When set, every call is logged as "op id value", e.g. "hidden 3 0".
    bool record = false;
    std::vector<std::string> calls;

private:
    struct ControlModel {
        std::string caption;
        bool hidden = false;
        bool disabled = false;
    };
    void log(const char* op, int id, std::string_view value);
    ControlModel* find(int id);
    const ControlModel* find(int id) const;

    std::array<ControlModel, kControlCount + 1> controls_;  // index 0 names no control
    std::deque<std::string> lines_;  // newest first
    std::vector<Message> messages_;
};

// A game wired to the model, started the way the program starts it.
struct Harness {
    WindowModel window;
    seam::FixedClock clock;
    seam::SeededRandom random{1};  // fixed: tests are repeatable
    Game game{window, clock, random};

    Harness();
    // The program's start-up without the window: version, start-up values.
    // Then, if asked, the first event, which starts the first game.
    explicit Harness(bool first_event);

    GameState& state() { return game.state; }
    void other() { handle_event(game, {EventKind::Other, 0}); }
    // A press as the window delivers it: an `other` event, then the control.
    void press(int id);
    void press(Control c) { press(static_cast<int>(c)); }
    // The control event alone.
    void control(int id) { handle_event(game, {EventKind::Control, id}); }
};

}  // namespace game::testing
