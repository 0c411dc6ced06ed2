// The main window on the page's own elements: the controls of the control
// table under their identifiers, and seam::Window's operations on top of
// them. It keeps what the rules set (captions, hidden, disabled),
// so get_caption and the event source never ask the page.
#pragma once

#include "game/controls.h"
#include "seam/window.h"

#include <array>
#include <string>
#include <string_view>

namespace shell::web {

class Page;
class WebEvents;

class DomWindow final : public seam::Window {
public:
    DomWindow(Page& page, WebEvents& events) : page_(page), events_(events) {}

    // Opens the window with its title and creates the controls in table order.
    void open(std::string_view title);

    void set_caption(int id, std::string_view text) override;
    std::string get_caption(int id) const override;
    void set_hidden(int id, bool hidden) override;
    void set_disabled(int id, bool disabled) override;
    void insert_top_line(int id, std::string_view text) override;
    void show_message(std::string_view title, std::string_view text) override;

    // Visible and enabled: a press of it can still count.
    bool pressable(int id) const;

private:
    struct State {
        bool exists = false;
        bool hidden = false;
        bool disabled = false;
        std::string caption;
    };
    State* find(int id);
    const State* find(int id) const;

    Page& page_;
    WebEvents& events_;
    std::array<State, game::kControlCount + 1> controls_{};
};

}  // namespace shell::web
