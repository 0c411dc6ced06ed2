// The event source the game loop waits on: every delivery of the window
// system to the main window becomes an `other` event, presses, the journal's
// focus and typing become `control` events, the close box a `close` event.
#pragma once

#include "game/game_state.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

namespace game {
struct Game;
}

namespace shell {

class EventSource final : public QObject {
    Q_OBJECT

public:
    // What tells two events of the same kind and control apart: a focus gain
    // of the journal is not its focus loss, a mouse press not its release.
    enum class Sub { None, Click, FocusIn, FocusOut, Typing };

    // Filters the whole application for deliveries to `main` and its children.
    // `pressable` tells whether a control may still report a press.
    EventSource(QWidget* main, std::function<bool(int)> pressable);
    ~EventSource() override;

    // Blocks in the toolkit's own wait until an event is there. No timeout.
    game::WindowEvent wait_event();
    // The same without blocking: what the toolkit has now, or nothing.
    std::optional<game::WindowEvent> poll_event();

    // Queues an event; merged into the newest pending one when equal to it.
    void raise(game::WindowEvent event, Sub sub = Sub::None) { queue(event, QEvent::None, sub); }
    void raise_control(int id, Sub sub) { raise({game::EventKind::Control, id}, sub); }

    // While a Mute lives, every event raised is dropped: the game's own
    // changes of captions and of the journal never come back as events.
    class Mute {
    public:
        explicit Mute(EventSource& s) : source_(s) { ++source_.muted_; }
        ~Mute() { --source_.muted_; }
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;

    private:
        EventSource& source_;
    };

    // Around a modal message box: the presses still waiting are void (the box
    // took them away), none is taken while it is open, and afterwards an
    // event is waiting so the game goes on without further input.
    void message_opening();
    void message_closed();

    // Stops listening for good; called before the window is torn down.
    void detach();

    std::size_t pending() const { return queue_.size(); }

    // Runs when the rules have handled every event there is and the wait is
    // about to sleep: the session's narrator tells a screen reader then, all
    // at once, what the input just handled wrote.
    void set_when_quiet(std::function<void()> f) { when_quiet_ = std::move(f); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Two pending events merge only when all of this is equal: an `other`
    // event carries the type of the delivery it stands for.
    struct Pending {
        game::WindowEvent event;
        QEvent::Type delivery;
        Sub sub;
        friend bool operator==(const Pending&, const Pending&) = default;
    };
    void queue(game::WindowEvent event, QEvent::Type delivery, Sub sub);
    bool belongs_to_main(QObject* o) const;
    std::optional<game::WindowEvent> take();

    QPointer<QWidget> main_;
    std::function<bool(int)> pressable_;
    std::function<void()> when_quiet_;
    std::deque<Pending> queue_;
    int muted_ = 0;
    bool in_message_ = false;
    bool detached_ = false;
};

// Hands the next event to the rules and returns it: with `wait` it blocks
// until there is one, without it takes only what is pending (nothing when
// nothing is). The one place events reach the rules, for the program, the
// benchmarks and the tests alike.
std::optional<game::WindowEvent> handle_next(game::Game& game, EventSource& events, bool wait);

// The program's loop: every event goes to the rules, the close request too,
// and the loop ends once a close request has been handled.
void run_until_close(game::Game& game, EventSource& events);

}  // namespace shell
