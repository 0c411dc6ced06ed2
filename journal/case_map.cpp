// Case mapping on UTF-8 text, one whole character at a time.
#include "journal/case_map.h"

#include <utility>

namespace journal {
namespace {

// The length of the UTF-8 sequence a lead byte opens; 1 for a stray byte,
// which is then kept as it is.
std::size_t sequence_length(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character at `at` and its length in bytes; a malformed sequence is
// one byte standing for itself, never cased.
std::pair<char32_t, std::size_t> decode(std::string_view s, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(s[at]);
    const std::size_t n = sequence_length(lead);
    if (n == 1 || at + n > s.size())
        return {lead < 0x80 ? char32_t(lead) : char32_t(0xFFFFFFFF), 1};
    char32_t c = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[at + k]);
        if (!is_continuation(b))
            return {char32_t(0xFFFFFFFF), 1};
        c = (c << 6) | (b & 0x3F);
    }
    // An overlong form, a surrogate or a value past Unicode is no character.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return {char32_t(0xFFFFFFFF), 1};
    return {c, n};
}

void encode(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Appends s with every character passed through `map`.
void append_mapped(std::string_view s, std::string& out, char32_t (*map)(char32_t))
{
    for (std::size_t at = 0; at < s.size();) {
        const auto [c, n] = decode(s, at);
        if (c == char32_t(0xFFFFFFFF))
            out += s[at];
        else
            encode(map(c), out);
        at += n;
    }
}

}  // namespace

std::string lower_case(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    append_mapped(text, out, simple_lower);
    return out;
}

std::string raise_first(std::string_view text)
{
    std::string out;
    if (text.empty())
        return out;
    const auto [first, n] = decode(text, 0);
    if (first == char32_t(0xFFFFFFFF))
        return std::string(text);
    encode(simple_upper(first), out);
    out += text.substr(n);
    return out;
}

}  // namespace journal
