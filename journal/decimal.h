// Every number the game joins into a caption or a journal text: plain
// decimal, "-" before a negative value, no grouping, no fill.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace journal {

inline std::string decimal(std::int64_t n)
{
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, n);
    return {digits, end};
}

}  // namespace journal
