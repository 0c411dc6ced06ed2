#include "shell/narration/narrator.h"

#include "journal/timestamp.h"

#include <algorithm>

namespace shell {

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
    if (start_up_ == StartUp::Writing || anyone_listening()) {
        unspoken_.push_front(spoken_line(line));
    } else if (start_up_ == StartUp::Held) {
        // The player's input, and still nobody listens: no reader came.
        end_start_up();
        unspoken_.clear();
    }
}

void Narrator::caption_changed(int id, std::string_view caption)
{
    if (anyone_listening())
        changed_[id] = std::string(caption);
}

void Narrator::about_to_wait()
{
    if (unspoken_.empty()) {
        tell_focused_caption();
        return;
    }
    if (start_up_ != StartUp::Over && !anyone_listening()) {
        if (start_up_ == StartUp::Writing) {
            start_up_ = StartUp::Held;
            for (NarrationSink* s : sinks_)
                s->wake_when_listening();
        }
        return;
    }
    std::string text;
    for (const std::string& line : unspoken_) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    unspoken_.clear();
    bool told = false;
    for (NarrationSink* s : sinks_) {
        if (s->listening()) {
            s->tell(text);
            told = true;
        }
    }
    if (told)
        end_start_up();
    tell_focused_caption();
}

void Narrator::tell_focused_caption()
{
    const int focused = focused_ ? focused_() : 0;
    const auto it = changed_.find(focused);
    if (it != changed_.end()) {
        for (NarrationSink* s : sinks_) {
            if (s->listening())
                s->tell_caption(it->first, it->second);
        }
    }
    changed_.clear();
}

void Narrator::end_start_up()
{
    const bool woken = start_up_ == StartUp::Held;
    start_up_ = StartUp::Over;
    if (!woken)
        return;
    for (NarrationSink* s : sinks_)
        s->stop_waking();
}

}  // namespace shell
