// Phrase filling and the visit-table runner.
#include "game/action_kit.h"

#include "game/event_cycle.h"
#include "journal/decimal.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace game {

// Placeholders are swapped for decimals as the text is copied. "{k}" reads by index and leaves the
// "{}" cursor alone, so "{1} {}" with 5 and 9 gives "9 5".
std::string fill(std::string_view text, std::initializer_list<std::int32_t> numbers)
{
    std::string out;
    out.reserve(text.size() + 12);
    const std::int32_t* next = numbers.begin();
    std::size_t from = 0;
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', from)) {
        out += text.substr(from, at - from);
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("{}")) {
            assert(next != numbers.end() && "a phrase has more {} than numbers");
            out += journal::decimal(*next++);
            from = at + 2;
        } else if (rest.size() >= 3 && rest[1] >= '0' && rest[1] <= '9' && rest[2] == '}') {
            const auto k = static_cast<std::size_t>(rest[1] - '0');
            assert(k < numbers.size() && "a phrase names a number it was not given");
            out += journal::decimal(numbers.begin()[k]);
            from = at + 3;
        } else {
            // A brace that opens no placeholder is literal, and the search resumes right after it:
            // "{{}" with 5 gives "{5".
            out += '{';
            from = at + 1;
        }
    }
    out += text.substr(from);
    return out;
}

// Numbers go in before scrambling, so placeholders are matched in the unscrambled text.
std::string say(Game& g, const Phrase& phrase, std::initializer_list<std::int32_t> numbers)
{
    std::string text = fill(phrase.text, numbers);
    return phrase.scrambled ? scramble(g, text) : text;
}

void run_visit(Game& g, std::span<const Visit> rows, std::int32_t count,
               std::initializer_list<std::int32_t> extra)
{
    for (const Visit& row : rows) {
        if (count < row.counts.first || count > row.counts.last)
            continue;
        // The search goes on, so a friendless row must stand before the general row for the same
        // count.
        if (row.while_friendless && g.state.friend_visits != 0)
            continue;
        for (Control c : row.show)
            show_control(g, id(c));
        if (row.before)
            row.before(g);
        // Read after `before` has run, so a field it changes is written with its new value;
        // `count` is a copy and stays as passed.
        const std::int32_t n = row.number ? g.state.*(row.number) : count;
        assert(extra.size() < 4 && "a visit line takes at most three more numbers");
        // Slots left over stay 0 and all four are handed on: with one extra number, "{2}" prints
        // 0.
        std::array<std::int32_t, 4> numbers{n};
        std::copy(extra.begin(), extra.end(), numbers.begin() + 1);
        write_journal(g, say(g, row.line, {numbers[0], numbers[1], numbers[2], numbers[3]}));
        if (row.after)
            row.after(g);
        return;
    }
}

}  // namespace game
