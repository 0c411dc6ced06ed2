// The seam between the rules and whatever shows them: the window's
// operations and the event the window hands to the rules. Texts are UTF-8
// and no toolkit type appears here, so game/ and journal/ build and test
// against an in-memory model on the standard library alone.
#pragma once

#include <string>
#include <string_view>

namespace seam {

// The journal box's control identifier; the writer's only target.
inline constexpr int kJournalId = 32;

class Window {
public:
    virtual ~Window() = default;

    virtual void set_caption(int id, std::string_view text) = 0;
    // The text last set (or the caption at creation), byte for byte.
    virtual std::string get_caption(int id) const = 0;
    virtual void set_hidden(int id, bool hidden) = 0;
    virtual void set_disabled(int id, bool disabled) = 0;
    // Puts the text and one line break before the first character of the box.
    virtual void insert_top_line(int id, std::string_view text) = 0;
    // Modal: returns once the player has dismissed the box.
    virtual void show_message(std::string_view title, std::string_view text) = 0;
};

enum class EventKind { Control, Close, Other };

struct WindowEvent {
    EventKind kind = EventKind::Other;
    int control_id = 0;  // meaningful for Control only

    friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

}  // namespace seam
