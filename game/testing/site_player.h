// A player who builds the web site and wins, deciding only from what a
// window shows (captions, visibility, the newest status line) and pressing
// only what can be pressed. The seat says how to read and press: the
// in-memory model in the rules' tests, the real widgets in the shell's.
#pragma once

#include "game/controls.h"
#include "game/prices.h"
#include "game/testing/status_line.h"

#include <QString>
#include <QTest>

#include <map>
#include <optional>

namespace game::testing {

// What the player sees of the window, and the one thing the player does.
class Seat {
public:
    virtual ~Seat() = default;
    virtual QString caption(int id) const = 0;
    virtual bool hidden(int id) const = 0;
    // Visible and enabled.
    virtual bool pressable(int id) const = 0;
    // Journal line `index`, newest first; nothing past the oldest.
    virtual std::optional<QString> journal_line(int index) const = 0;
    virtual int boxes_shown() const = 0;
    virtual void press(int id) = 0;
};

class SitePlayer {
public:
    explicit SitePlayer(Seat& seat) : seat_(seat) {}

    // False, with the test failed, if the control could not be pressed.
    bool press(Control c)
    {
        if (!seat_.pressable(id(c))) {
            QTest::qFail(qPrintable(QStringLiteral("control %1 is not pressable on step %2")
                                        .arg(id(c)).arg(steps_)),
                         __FILE__, __LINE__);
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
            const std::optional<QString> line = seat_.journal_line(i);
            if (!line)
                return {};
            if (auto s = status_of(*line))
                return *s;
        }
    }

    qint32 stock(Control c) const { return seat_.caption(id(c)).section(u' ', 1).toInt(); }
    bool owns(Control c) const { return seat_.caption(id(c)).endsWith(u'Y'); }
    bool can(Control c) const { return seat_.pressable(id(c)); }
    int steps() const { return steps_; }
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
        if (stock(Control::Html) < 3)
            return Control::Html;
        if (stock(Control::Design) < 3)
            return Control::Design;
        if (stock(Control::Text) < 50)
            return Control::Text;
        return Control::Win;
    }

private:
    Seat& seat_;
    int steps_ = 0;
    std::map<Control, int> pressed_;
};

}  // namespace game::testing
