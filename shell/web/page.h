// What the C++ side asks of the page: the window's elements, the box, the
// deliveries of the browser and the log a screen reader hears. The browser
// build speaks to the page's JavaScript (browser_page.cpp); tests put a
// recorder in its place. Each call is the contract's (contract.json), its
// parameters in the contract's order.
#pragma once

#include "shell/web/web_contract.h"

#include <string_view>
#include <type_traits>

namespace shell::web {

class Page {
public:
    virtual ~Page() = default;

    virtual void open_window(std::string_view title, int width, int height) = 0;
    // kind: contract::kinds; created visible and enabled, in Tab order.
    virtual void create_control(int id, int kind, std::string_view name, int x, int y, int width, int height,
                                std::string_view caption) = 0;
    virtual void set_caption(int id, std::string_view text) = 0;
    virtual void set_hidden(int id, bool hidden) = 0;
    virtual void set_disabled(int id, bool disabled) = 0;
    virtual void insert_top_line(int id, std::string_view text) = 0;
    // Modal; returns once the player has dismissed the box.
    virtual void open_box(std::string_view title, std::string_view text) = 0;

    // The oldest delivery the page holds (contract::delivery_code), or -1.
    virtual int next_delivery() = 0;
    // Sleeps until the page holds a delivery.
    virtual void wait_delivery() = 0;
    // The control with the keyboard focus, 0 for none.
    virtual int focused_control() = 0;

    // One entry of the polite log: the journal's lines, then what is said
    // after them; an unheard entry is kept hidden.
    virtual void log_entry(bool unheard, std::string_view lines, std::string_view after) = 0;
};

// Each call takes what the contract gives it, of the same types in the same
// order (their names are checked by web_contract_check).
#define VARNOKT_PAGE_AGREES(name, result, waits, params, ...)                \
    static_assert(std::is_same_v<decltype(&Page::name), result(Page::*) params>, \
                  "Page::" #name " differs from contract.json");
VARNOKT_PAGE_CALLS(VARNOKT_PAGE_AGREES)
#undef VARNOKT_PAGE_AGREES

// The page this program runs in.
Page& browser_page();

}  // namespace shell::web
