// A window that tells the narrator what the rules do to it: any front end's
// window operations, with the journal's lines, the captions and a control
// going from under the focus passed on to the narrator, and the box announced
// before it opens. The front end's own
// window stays free of narration.
#pragma once

#include "seam/window.h"
#include "shell/narration/narrator.h"

namespace shell {

class NarratedWindow final : public seam::Window {
public:
    NarratedWindow(seam::Window& shown, Narrator& narrator) : shown_(shown), narrator_(narrator) {}

    void set_caption(int id, std::string_view text) override
    {
        const bool changed = shown_.get_caption(id) != text;
        shown_.set_caption(id, text);
        if (changed)
            narrator_.caption_changed(id, text);
    }
    std::string get_caption(int id) const override { return shown_.get_caption(id); }
    void set_hidden(int id, bool hidden) override
    {
        if (hidden)
            narrator_.control_leaving(id);
        shown_.set_hidden(id, hidden);
    }
    void set_disabled(int id, bool disabled) override
    {
        if (disabled)
            narrator_.control_leaving(id);
        shown_.set_disabled(id, disabled);
    }
    void insert_top_line(int id, std::string_view text) override
    {
        shown_.insert_top_line(id, text);
        if (id == seam::kJournalId)
            narrator_.line_written(text);
    }
    void show_message(std::string_view title, std::string_view text) override
    {
        narrator_.box_opening();
        shown_.show_message(title, text);
    }

private:
    seam::Window& shown_;
    Narrator& narrator_;
};

}  // namespace shell
