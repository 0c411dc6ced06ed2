// The phrase scrambler, on UTF-8: the words are moved as bytes, since a
// space (0x20) never occurs inside a multi-byte character.
#include "journal/scramble.h"

#include "journal/case_map.h"

#include <vector>

namespace journal {

std::string scramble(std::string_view phrase, seam::Random& random)
{
    // Simple mappings keep the character count; in these blocks the byte
    // count too, but nothing here relies on it.
    const std::string lower = lower_case(phrase);

    std::vector<std::string_view> words;
    for (std::size_t from = 0;;) {
        const std::size_t space = lower.find(' ', from);
        words.push_back(std::string_view(lower).substr(from, space - from));
        if (space == std::string::npos)
            break;
        from = space + 1;
    }

    // Inside-out Fisher-Yates.
    std::vector<std::size_t> order(words.size());
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto j = static_cast<std::size_t>(random.draw(static_cast<int>(i)));
        if (j == i) {
            order[i] = i;
        } else {
            order[i] = order[j];
            order[j] = i;
        }
    }

    std::string out;
    out.reserve(lower.size() + 1);
    for (std::size_t w : order) {
        out += words[w];
        out += ' ';
    }
    // Only the first character is raised; it may be one byte or several.
    return raise_first(out);
}

}  // namespace journal
