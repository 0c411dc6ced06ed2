// A player who builds the web site and wins, deciding only from what a
// window shows (captions, visibility, the newest status line) and pressing
// only what can be pressed. The seat says how to read and press: the
// in-memory model in the rules' tests, the real widgets in the shell's.
#pragma once

#include "game/controls.h"
#include "game/prices.h"
#include "game/testing/status_line.h"
#include "game/work_kinds.h"

#include "journal/decimal.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace game::testing {

// What the player sees of the window, and the one thing the player does.
class Seat {
public:
    virtual ~Seat() = default;
    virtual std::string caption(int id) const = 0;
    virtual bool hidden(int id) const = 0;
    // Visible and enabled.
    virtual bool pressable(int id) const = 0;
    // Journal line `index`, newest first; nothing past the oldest.
    virtual std::optional<std::string> journal_line(int index) const = 0;
    virtual int boxes_shown() const = 0;
    virtual void press(int id) = 0;
};

class SitePlayer {
public:
    explicit SitePlayer(Seat& seat) : seat_(seat) {}

    // False, with failure() saying why, if the control could not be pressed.
    bool press(Control c)
    {
        if (!seat_.pressable(id(c))) {
            failure_ = "control " + journal::decimal(id(c)) + " is not pressable on step "
                     + journal::decimal(steps_);
            return false;
        }
        seat_.press(id(c));
        ++steps_;
        ++pressed_[c];
        return true;
    }

    // Presses the next choice until a message box has opened or the steps
    // run out; false if a press failed.
    bool play_until_box(int max_steps)
    {
        const int boxes = seat_.boxes_shown();
        while (seat_.boxes_shown() == boxes && steps_ < max_steps)
            if (!press(next()))
                return false;
        return true;
    }

    ShownStatus status() const
    {
        for (int i = 0;; ++i) {
            const std::optional<std::string> line = seat_.journal_line(i);
            if (!line)
                return {};
            if (auto s = status_of(*line))
                return *s;
        }
    }

    // The count after the caption's label ("Text: 7"), 0 when there is none.
    std::int32_t stock(Control c) const
    {
        const std::string caption = seat_.caption(id(c));
        const std::size_t space = caption.find(' ');
        std::int32_t n = 0;
        if (space != std::string::npos)
            std::from_chars(caption.data() + space + 1, caption.data() + caption.size(), n);
        return n;
    }
    bool owns(Control c) const { return seat_.caption(id(c)).ends_with('Y'); }
    bool can(Control c) const { return seat_.pressable(id(c)); }
    int steps() const { return steps_; }
    // Why the last press that failed could not be made.
    const std::string& failure() const { return failure_; }
    int pressed(Control c) const { return pressed_.count(c) ? pressed_.at(c) : 0; }

    // Designs sell best; before they are known, texts pay for the noodles.
    Control earn() const
    {
        if (can(Control::Design))
            return stock(Control::Design) > 3 ? Control::SellDesign : Control::Design;
        return stock(Control::Text) > 0 ? Control::SellText : Control::Text;
    }

    // One decision: stay alive first, then learn everything, then build the site.
    Control next() const
    {
        const ShownStatus s = status();
        if (s.life <= 6)
            return s.money >= kNoodlesCost ? Control::Noodles : earn();
        if (s.mood <= 5)
            return Control::Walk;
        if (seat_.hidden(id(Control::Boost)))  // the thirteenth Google shows it
            return Control::Google;
        if (!owns(Control::Backup))
            return Control::Backup;
        // Each bought with a bowl of noodles' worth to spare.
        if (!owns(Control::Domain))
            return s.money >= kDomainCost + kNoodlesCost ? Control::Domain : earn();
        if (!owns(Control::Hosting))
            return s.money >= kHostingCost + kNoodlesCost ? Control::Hosting : earn();
        for (const WorkKind& w : {kHtmlWork, kDesignWork, kTextWork})
            if (stock(w.stock.control) < w.site)
                return w.stock.control;
        return Control::Win;
    }

private:
    Seat& seat_;
    int steps_ = 0;
    std::map<Control, int> pressed_;
    std::string failure_;
};

}  // namespace game::testing
