// Test helpers for the actions: checking scrambled phrases as word
// permutations, and one press with what it changed (lines written, controls
// revealed or disabled, the record before). Lines are read back by status_line.h.
#pragma once

#include "game/testing/status_line.h"
#include "game/testing/window_model.h"
#include "journal/case_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace game::testing {

// Marks a part of an expected line as scrambled: its words in any order.
inline std::string scr(std::string_view phrase) { return "~" + std::string(phrase); }

// Why `text` is not the parts joined (scrambled parts as permutations of
// their lower-cased words, first character raised, each word followed by a
// space), or an empty string when it is.
inline std::string line_mismatch(std::string_view text, const std::vector<std::string>& parts)
{
    std::size_t at = 0;
    for (const std::string& part : parts) {
        if (!part.starts_with('~')) {
            if (text.substr(at, part.size()) != part)
                return "plain part «" + part + "» not at " + std::to_string(at) + " of «" + std::string(text) + "»";
            at += part.size();
            continue;
        }
        const std::string phrase = part.substr(1);
        std::vector<std::string> want;
        const std::string lowered = journal::lower_case(phrase);
        for (std::size_t from = 0;;) {
            const std::size_t space = lowered.find(' ', from);
            want.push_back(lowered.substr(from, space - from));
            if (space == std::string::npos)
                break;
            from = space + 1;
        }
        std::vector<std::string> got;
        const std::size_t start = at;
        for (std::size_t i = 0; i < want.size(); ++i) {
            const std::size_t space = text.find(' ', at);
            if (space == std::string_view::npos)
                return "scrambled «" + phrase + "» runs out of words in «" + std::string(text) + "»";
            got.emplace_back(text.substr(at, space - at));
            at = space + 1;
        }
        const std::string shuffled(text.substr(start, at - start));
        // The first word is one of the lowered words with only its first
        // character raised; the rest of it stays as lowered.
        const auto first = std::find_if(want.begin(), want.end(),
                                        [&](const std::string& w) { return journal::raise_first(w) == got.front(); });
        if (first == want.end())
            return "first word of «" + shuffled + "» is not a word of «" + phrase + "» with its first character raised";
        got.front() = *first;
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        if (got != want)
            return "«" + shuffled + "» is not a shuffle of «" + phrase + "»";
    }
    if (at != text.size())
        return "«" + std::string(text.substr(at)) + "» left over in «" + std::string(text) + "»";
    return {};
}

#define CHECK_LINE(text, parts) EXPECT_EQ(::game::testing::line_mismatch((text), (parts)), "")

// The fields where two records differ, "name: got/want", for failure
// messages; every field of the list, so none can differ unseen.
inline std::string state_diff(const GameState& got, const GameState& want)
{
    std::ostringstream out;
#define VARNOKT_DIFF(type, name, fate, fresh) \
    if (got.name != want.name)                \
        out << #name << ": " << got.name << '/' << want.name << ", ";
    VARNOKT_GAME_FIELDS(VARNOKT_DIFF)
#undef VARNOKT_DIFF
    return out.str();
}

#define CHECK_STATE(got, want) EXPECT_TRUE((got) == (want)) << ::game::testing::state_diff((got), (want))

// What one control event changed.
struct PressResult {
    GameState before;
    std::vector<std::string> lines;  // written by the press, newest first
    std::vector<int> shown;          // hidden before, visible after
    std::vector<int> hidden;         // visible before, hidden after
    std::vector<int> disabled;       // enabled before, disabled after
    std::vector<int> enabled;        // disabled before, enabled after
};

// Delivers the control event alone, so only the action's own effects show.
inline PressResult press_once(Harness& h, Control c)
{
    PressResult r;
    r.before = h.state();
    std::array<bool, kControlCount + 1> was_hidden{}, was_disabled{};
    for (int i = 1; i <= kControlCount; ++i) {
        was_hidden[i] = h.window.hidden(i);
        was_disabled[i] = h.window.disabled(i);
    }
    const std::size_t lines_before = h.window.lines().size();
    h.control(id(c));
    const auto& lines = h.window.lines();
    r.lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - lines_before));
    for (int i = 1; i <= kControlCount; ++i) {
        if (was_hidden[i] != h.window.hidden(i))
            (was_hidden[i] ? r.shown : r.hidden).push_back(i);
        if (was_disabled[i] != h.window.disabled(i))
            (was_disabled[i] ? r.enabled : r.disabled).push_back(i);
    }
    return r;
}

// A game in progress with room in both gauges, past the first day's lock.
inline void settle(Harness& h, std::int32_t day = 5)
{
    GameState& s = h.state();
    s.day = day;
    s.life = 50;
    s.mood = 50;
    h.other();
}

}  // namespace game::testing
