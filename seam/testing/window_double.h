// The one test double of the window, which every test's window derives from:
// it keeps what a window keeps (each control's caption, the journal's lines
// newest first, the boxes shown) and, given an inner window, passes every
// operation on to it. A new window operation is added here once, with the
// seam and the real windows; the tests' windows take it as it is here.
#pragma once

#include "seam/window.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace seam::testing {

class WindowDouble : public Window {
public:
    struct Box {
        std::string title;
        std::string text;
        friend bool operator==(const Box&, const Box&) = default;
    };

    // Without an inner window the double is all the window there is.
    explicit WindowDouble(Window* inner = nullptr) : inner_(inner) {}

    void set_caption(int id, std::string_view text) override
    {
        captions_[id] = text;
        if (inner_)
            inner_->set_caption(id, text);
    }
    // The inner window's, where there is one; else the text last set.
    std::string get_caption(int id) const override
    {
        if (inner_)
            return inner_->get_caption(id);
        const auto it = captions_.find(id);
        return it == captions_.end() ? std::string() : it->second;
    }
    void set_hidden(int id, bool hidden) override
    {
        if (inner_)
            inner_->set_hidden(id, hidden);
    }
    void set_disabled(int id, bool disabled) override
    {
        if (inner_)
            inner_->set_disabled(id, disabled);
    }
    void insert_top_line(int id, std::string_view text) override
    {
        if (id == kJournalId)
            lines_.emplace_front(text);
        if (inner_)
            inner_->insert_top_line(id, text);
    }
    void show_message(std::string_view title, std::string_view text) override
    {
        boxes_.push_back({std::string(title), std::string(text)});
        if (inner_)
            inner_->show_message(title, text);
    }

    // The journal's lines the rules wrote, newest first.
    const std::deque<std::string>& lines() const { return lines_; }
    const std::vector<Box>& boxes() const { return boxes_; }

private:
    Window* inner_;
    std::map<int, std::string> captions_;
    std::deque<std::string> lines_;
    std::vector<Box> boxes_;
};

}  // namespace seam::testing
