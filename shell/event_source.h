// The event source the game loop waits on: every delivery of the window
// system to the main window becomes an `other` event, presses, the journal's
// focus and typing become `control` events, the close box a `close` event.
#pragma once

#include "game/game_state.h"
#include "shell/middle/middle.h"
#include "shell/queue/event_queue.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace game {
struct Game;
}

namespace shell {

class EventSource final : public QObject, public EventFeed {
    Q_OBJECT

public:
    using Sub = EventQueue::Sub;

    // Filters the whole application for deliveries to `main` and its children.
    // `pressable` tells whether a control may still report a press.
    EventSource(QWidget* main, std::function<bool(int)> pressable);
    ~EventSource() override;

    // Blocks in the toolkit's own wait until an event is there. No timeout.
    game::WindowEvent wait_event() override;
    // The same without blocking: what the toolkit has now, or nothing.
    std::optional<game::WindowEvent> poll_event() override;

    // Queues an event; merged into the newest pending one when equal to it.
    void raise(game::WindowEvent event, Sub sub = Sub::None) { queue(event, QEvent::None, sub); }
    void raise_control(int id, Sub sub) { raise({game::EventKind::Control, id}, sub); }

    // While a Mute lives, every event raised is dropped: the game's own
    // changes of captions and of the journal never come back as events.
    class Mute {
    public:
        explicit Mute(EventSource& s) : source_(s) { source_.queue_.mute(); }
        ~Mute() { source_.queue_.unmute(); }
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;

    private:
        EventSource& source_;
    };

    // Around a modal message box: the presses still waiting are void (the box
    // took them away), none is taken while it is open, and afterwards an
    // event is waiting so the game goes on without further input.
    void message_opening() { queue_.message_opening(); }
    void message_closed() { queue_.message_closed(); }

    // Stops listening for good; called before the window is torn down.
    void detach();

    std::size_t pending() const { return queue_.pending(); }

    void set_when_quiet(std::function<void()> f) override { when_quiet_ = std::move(f); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An `other` event carries the type of the delivery it stands for.
    void queue(game::WindowEvent event, QEvent::Type delivery, Sub sub);
    bool belongs_to_main(QObject* o) const;
    std::optional<game::WindowEvent> take();

    QPointer<QWidget> main_;
    std::function<bool(int)> pressable_;
    std::function<void()> when_quiet_;
    EventQueue queue_;
    bool detached_ = false;
};

}  // namespace shell
