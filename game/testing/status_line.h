// Reading a journal line back the way a player reads it: the status a line
// shows (day, money, mood, life) and the text after it. Shared by the rules'
// tests and the tests that play through the real window.
#pragma once

#include "game/game_state.h"
#include "journal/timestamp.h"

#include <QRegularExpression>
#include <QString>

#include <optional>

namespace game::testing {

struct ShownStatus {
    qint32 day, money, mood, life;
    friend bool operator==(const ShownStatus&, const ShownStatus&) = default;
};

inline const QRegularExpression& status_pattern()
{
    static const QRegularExpression re(
        u'^' + journal::timestamp_pattern()
        + QStringLiteral(" День:(-?\\d+) \\$:(-?\\d+) Настр:(-?\\d+) Жизн:(-?\\d+) "));
    return re;
}

// The status a journal line shows, or nothing for a raw line.
inline std::optional<ShownStatus> status_of(const QString& line)
{
    const auto m = status_pattern().match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return ShownStatus{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                       m.captured(4).toInt()};
}

inline ShownStatus status_of(const GameState& s) { return {s.day, s.money, s.mood, s.life}; }

// The text after the status, or the raw line itself.
inline QString text_of(const QString& line)
{
    const auto m = status_pattern().match(line);
    return m.hasMatch() ? line.mid(m.capturedEnd()) : line;
}

}  // namespace game::testing
