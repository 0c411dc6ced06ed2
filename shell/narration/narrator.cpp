// One input's lines, the caption under the focus and a lost focus gathered
// into one announcement, and the start-up held until a sink listens.
#include "shell/narration/narrator.h"

#include "journal/timestamp.h"
#include "shell/narration/narrator_words.h"

#include <algorithm>

namespace shell {

namespace {

std::string joined(const std::string& a, const std::string& b)
{
    // An empty side adds no line break: "" and "b" give "b", while "a" and "b" give "a\nb".
    return a.empty() ? b : b.empty() ? a : a + '\n' + b;
}

}  // namespace

std::string Announcement::after_lines() const
{
    return joined(caption_id ? caption : std::string(), focus_lost);
}

std::string Announcement::lines_and_focus() const
{
    return joined(lines, focus_lost);
}

std::string spoken_line(std::string_view line)
{
    return std::string(journal::strip_timestamp(line));
}

bool Narrator::anyone_listening() const
{
    return std::any_of(sinks_.begin(), sinks_.end(), [](const NarrationSink* s) { return s->listening(); });
}

void Narrator::line_written(std::string_view line)
{
    // While Writing, lines are kept even with nobody listening. push_front puts the newest on top:
    // header, then subject, is later told as subject, header.
    if (start_up_ == StartUp::Writing || anyone_listening()) {
        unspoken_.push_front(spoken_line(line));
    } else if (start_up_ == StartUp::Held) {
        // The player's input, and still nobody listens: no reader came.
        end_start_up();
        // The line just written is dropped along with the held ones, so a sink that starts
        // listening later hears only what follows.
        unspoken_.clear();
    }
}

void Narrator::caption_changed(int id, std::string_view caption)
{
    // A second change to one control overwrites the first, so the latest text is told.
    if (anyone_listening())
        changed_[id] = std::string(caption);
}

void Narrator::control_leaving(int id)
{
    // NarratedWindow calls this before it hides or disables the control, while focused_ can still
    // name it.
    if (focused_ && anyone_listening() && focused_() == id)
        focus_lost_ = true;
}

void Narrator::about_to_wait()
{
    if (!unspoken_.empty() && start_up_ != StartUp::Over && !anyone_listening()) {
        if (start_up_ == StartUp::Writing) {
            start_up_ = StartUp::Held;
            for (NarrationSink* s : sinks_)
                s->wake_when_listening();
        }
        // Nothing is cleared, so what is held stays for a later call.
        return;
    }
    Announcement a;
    a.opening = start_up_ != StartUp::Over && !unspoken_.empty();
    for (const std::string& line : unspoken_)
        a.lines = joined(a.lines, line);
    unspoken_.clear();
    const int focused = focused_ ? focused_() : 0;
    if (const auto it = changed_.find(focused); it != changed_.end()) {
        a.caption_id = it->first;
        a.caption = it->second;
    }
    changed_.clear();
    // Only while nothing has the focus: a control that took it since says so itself.
    if (focus_lost_ && focused == 0)
        a.focus_lost = words::focus_lost;
    focus_lost_ = false;
    if (a.lines.empty() && a.caption_id == 0 && a.focus_lost.empty())
        return;
    bool told = false;
    for (NarrationSink* s : sinks_) {
        if (s->listening()) {
            s->tell(a);
            told = true;
        }
    }
    // A caption or lost focus told alone does not end the start-up, so the first lines told
    // afterwards still count as opening.
    if (told && !a.lines.empty())
        end_start_up();
}

void Narrator::end_start_up()
{
    // Sinks were asked to wake only on entering Held, so only then is there a wake to stop.
    const bool woken = start_up_ == StartUp::Held;
    start_up_ = StartUp::Over;
    if (!woken)
        return;
    for (NarrationSink* s : sinks_)
        s->stop_waking();
}

}  // namespace shell
