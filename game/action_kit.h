// Building blocks the action tables share: journal phrases whose numbers are
// filled in at the time of the press, and the per-count rows of everything
// that counts its visits (the learning sources, the conference, the club).
#pragma once

#include "game/controls.h"
#include "game/game_state.h"

#include <QString>
#include <QStringView>

#include <array>
#include <initializer_list>
#include <span>

namespace game {

// A journal text; each "{}" takes the next number, "{k}" (one digit) the
// k-th from 0, in decimal. Numbers the rules use come in as constants, so a
// rule and its phrase cannot drift apart.
struct Phrase {
    QStringView text;
    bool scrambled = false;
};

constexpr Phrase plain(QStringView text) { return {text, false}; }
constexpr Phrase scrambled(QStringView text) { return {text, true}; }

QString fill(QStringView text, std::initializer_list<qint32> numbers);
// The phrase with its numbers, passed through the scrambler if it asks for it.
QString say(Game& g, const Phrase& phrase, std::initializer_list<qint32> numbers = {});

using Effect = void (*)(Game&);

// The visit counts a row answers to: one count, or a closed range.
struct Counts {
    qint32 first = 0;
    qint32 last = first;
};

// One row of a visit table. Its effects run in declaration order: the
// reveals, `before`, the journal line, `after`.
struct Visit {
    Counts counts;
    bool while_friendless = false;  // only while friend_visits is 0; else the next row that fits
    std::array<Control, 4> show{};  // Control{} shows nothing
    Effect before = nullptr;
    Phrase line;
    qint32 GameState::*number = nullptr;  // written for "{}"; by default the visit count
    Effect after = nullptr;
};

// Runs the first row that fits `count`. Counts past every row do nothing.
// A row's line gets its number ("{}" or "{0}") and then `extra` ("{1}" on).
void run_visit(Game& g, std::span<const Visit> rows, qint32 count,
               std::initializer_list<qint32> extra = {});

}  // namespace game
