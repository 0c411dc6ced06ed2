#include "shell/narration/narrator.h"

#include "journal/timestamp.h"
#include "shell/narration/narrator_words.h"

#include <algorithm>

namespace shell {

namespace {

QString joined(const QString& a, const QString& b)
{
    return a.isEmpty() ? b : b.isEmpty() ? a : a + u'\n' + b;
}

}  // namespace

QString Announcement::after_lines() const
{
    return joined(caption_id ? caption : QString(), focus_lost);
}

QString Announcement::lines_and_focus() const
{
    return joined(lines, focus_lost);
}

QString spoken_line(const QString& line)
{
    return journal::strip_timestamp(line).toString();
}

bool Narrator::anyone_listening() const
{
    return std::any_of(sinks_.begin(), sinks_.end(), [](const NarrationSink* s) { return s->listening(); });
}

void Narrator::line_written(const QString& line)
{
    if (start_up_ == StartUp::Writing || anyone_listening()) {
        unspoken_.prepend(spoken_line(line));
    } else if (start_up_ == StartUp::Held) {
        // The player's input, and still nobody listens: no reader came.
        end_start_up();
        unspoken_.clear();
    }
}

void Narrator::caption_changed(int id, const QString& caption)
{
    if (anyone_listening())
        changed_[id] = caption;
}

void Narrator::control_leaving(int id)
{
    if (focused_ && anyone_listening() && focused_() == id)
        focus_lost_ = true;
}

void Narrator::about_to_wait()
{
    if (!unspoken_.isEmpty() && start_up_ != StartUp::Over && !anyone_listening()) {
        if (start_up_ == StartUp::Writing) {
            start_up_ = StartUp::Held;
            for (NarrationSink* s : sinks_)
                s->wake_when_listening();
        }
        return;
    }
    Announcement a;
    a.opening = start_up_ != StartUp::Over && !unspoken_.isEmpty();
    a.lines = unspoken_.join(u'\n');
    unspoken_.clear();
    const int focused = focused_ ? focused_() : 0;
    if (const auto it = changed_.find(focused); it != changed_.end()) {
        a.caption_id = it->first;
        a.caption = it->second;
    }
    changed_.clear();
    // Only while nothing has the focus: a control that took it since says so itself.
    if (focus_lost_ && focused == 0)
        a.focus_lost = QString::fromUtf8(words::focus_lost);
    focus_lost_ = false;
    if (a.lines.isEmpty() && a.caption_id == 0 && a.focus_lost.isEmpty())
        return;
    bool told = false;
    for (NarrationSink* s : sinks_) {
        if (s->listening()) {
            s->tell(a);
            told = true;
        }
    }
    if (told && !a.lines.isEmpty())
        end_start_up();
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
