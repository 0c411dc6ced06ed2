// What a screen reader hears of the game, whatever front end shows it: the
// journal's new lines of one input, top first, as one announcement, told to
// every sink the build has (a platform's accessibility bridge, a page's log),
// then the focused control's caption if the input changed it, or a sentence
// of its own if the input took the focus away.
// The standard library only, so every front end shares it.
#pragma once

#include <functional>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

// What one input changed that a reader hears, in order: the journal's new
// lines, then the caption changed under the focus or the sentence that the
// focus is gone.
struct Announcement {
    std::string lines;  // top first, joined by line breaks; empty when the input wrote none
    int caption_id = 0;  // the focused control whose caption changed, 0 for none
    std::string caption;
    std::string focus_lost;  // the narrator's sentence when the input took the focus away
    // The lines the game opened with, which a reader of a page finds on the
    // page itself as it opens.
    bool opening = false;

    // What is said after the lines: the caption, the sentence, one a line.
    std::string after_lines() const;
    // The lines, then the sentence: the whole of it but a changed caption,
    // which a platform tells as the control's own.
    std::string lines_and_focus() const;
};

// One way to a screen reader.
class NarrationSink {
public:
    virtual ~NarrationSink() = default;
    // Whether anyone listens now; nothing is told to a sink nobody hears.
    virtual bool listening() const = 0;
    // One input's announcement, whole.
    virtual void tell(const Announcement& announcement) = 0;
    // Lines are held for a listener still on its way: the sink makes the
    // game's wait end once one comes, so the held lines are told then.
    virtual void wake_when_listening() {}
    // The hold is over; no wake is wanted any more.
    virtual void stop_waking() {}
};

// A journal line as it is spoken: a status line's 19-character timestamp,
// the same at every press, is left out; a raw line is spoken as it stands.
std::string spoken_line(std::string_view line);

class Narrator {
public:
    // `focused` names the control that has the keyboard focus, 0 for none.
    explicit Narrator(std::function<int()> focused = {}) : focused_(std::move(focused)) {}

    // The sink lives as long as the narrator.
    void add_sink(NarrationSink& sink) { sinks_.push_back(&sink); }

    // A line was written at the top of the journal.
    void line_written(std::string_view line);
    // A control's caption changed to a new text.
    void caption_changed(int id, std::string_view caption);
    // A control is about to be hidden or disabled: if it has the focus, the
    // focus goes with it, and the reader is told so after the input's lines.
    void control_leaving(int id);
    // The game has handled every event there is and is about to wait: what
    // the input wrote is told now, as one announcement.
    void about_to_wait();
    // A box is about to open: what came before it is told before it.
    void box_opening() { about_to_wait(); }

private:
    bool anyone_listening() const;
    void end_start_up();

    std::function<int()> focused_;
    std::vector<NarrationSink*> sinks_;
    std::deque<std::string> unspoken_;  // top first
    std::map<int, std::string> changed_;  // captions changed since the last telling
    bool focus_lost_ = false;  // since the last telling
    // A reader that runs when the game starts may reach the game only moments
    // after the first lines are written. The lines written before the game
    // first waits are kept until a sink listens or the player writes a line.
    enum class StartUp { Writing, Held, Over };
    StartUp start_up_ = StartUp::Writing;
};

}  // namespace shell
