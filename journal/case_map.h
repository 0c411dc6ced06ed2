// The simple case mapping of the characters the game writes: Basic Latin,
// Latin-1, Cyrillic and its supplement (punctuation, digits and the rest map
// to themselves). Code points outside these blocks are left as they are.
#pragma once

#include <string>
#include <string_view>

namespace journal {

// The blocks the table covers, first and last code point.
struct Block {
    char32_t first;
    char32_t last;
};
inline constexpr Block kCasedBlocks[] = {{0x0000, 0x00FF}, {0x0400, 0x052F}};

constexpr char32_t simple_lower(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F)  // Ѐ to Џ, Ё among them
        return c + 0x50;
    if (c >= 0x0410 && c <= 0x042F)  // А to Я
        return c + 0x20;
    if (c == 0x04C0)  // Ӏ
        return 0x04CF;
    // The rest of the blocks pair a capital with the small letter after it.
    const bool even_pairs = (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF)
                         || (c >= 0x04D0 && c <= 0x052F);
    if ((even_pairs && c % 2 == 0) || (c >= 0x04C1 && c <= 0x04CE && c % 2 == 1))
        return c + 1;
    return c;
}

constexpr char32_t simple_upper(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    if (c == 0xB5)  // µ, whose capital is Greek
        return 0x039C;
    if (c == 0xFF)  // ÿ, whose capital is in Latin Extended-A
        return 0x0178;
    if (c >= 0x0430 && c <= 0x044F)
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;
    if (c == 0x04CF)
        return 0x04C0;
    const bool odd_pairs = (c >= 0x0461 && c <= 0x0481) || (c >= 0x048B && c <= 0x04BF)
                        || (c >= 0x04D1 && c <= 0x052F);
    if ((odd_pairs && c % 2 == 1) || (c >= 0x04C2 && c <= 0x04CE && c % 2 == 0))
        return c - 1;
    return c;
}

// The text with every character lowered; malformed bytes kept as they are.
std::string lower_case(std::string_view text);
// The text with its first character raised, the rest unchanged.
std::string raise_first(std::string_view text);

}  // namespace journal
