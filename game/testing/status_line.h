// Reading a journal line back the way a player reads it: the status a line
// shows (day, money, mood, life) and the text after it. Shared by the rules'
// tests and the tests that play through the real window.
#pragma once

#include "game/game_state.h"
#include "journal/journal_writer.h"
#include "journal/timestamp.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::testing {

struct ShownStatus {
    std::int32_t day, money, mood, life;
    friend bool operator==(const ShownStatus&, const ShownStatus&) = default;
};

namespace detail {

// Reads `label` and the decimal number after it from the front of `rest`.
inline bool take_value(std::string_view& rest, std::string_view label, std::int32_t& value)
{
    if (!rest.starts_with(label))
        return false;
    rest.remove_prefix(label.size());
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || end == rest.data())
        return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return true;
}

// The status a line shows and where its text begins, or nothing for a raw line.
inline std::optional<std::pair<ShownStatus, std::size_t>> parse_status(std::string_view line)
{
    if (!journal::starts_with_timestamp(line))
        return std::nullopt;
    std::string_view rest = line.substr(journal::kTimestampLength);
    ShownStatus s{};
    using journal::kStatusLabels;
    if (!take_value(rest, kStatusLabels[0], s.day) || !take_value(rest, kStatusLabels[1], s.money)
        || !take_value(rest, kStatusLabels[2], s.mood) || !take_value(rest, kStatusLabels[3], s.life)
        || !rest.starts_with(' '))
        return std::nullopt;
    return std::pair{s, line.size() - rest.size() + 1};
}

}  // namespace detail

// The status a journal line shows, or nothing for a raw line.
inline std::optional<ShownStatus> status_of(std::string_view line)
{
    const auto parsed = detail::parse_status(line);
    return parsed ? std::optional(parsed->first) : std::nullopt;
}

inline ShownStatus status_of(const GameState& s) { return {s.day, s.money, s.mood, s.life}; }

// The text after the status, or the raw line itself.
inline std::string text_of(std::string_view line)
{
    const auto parsed = detail::parse_status(line);
    return std::string(parsed ? line.substr(parsed->second) : line);
}

}  // namespace game::testing
