// Test helpers for the actions: checking scrambled phrases as word
// permutations, and one press with what it changed (lines written, controls
// revealed or disabled, the record before). Lines are read back by status_line.h.
#pragma once

#include "game/testing/status_line.h"
#include "game/testing/window_model.h"

#include <QStringList>

#include <optional>

namespace game::testing {

// Marks a part of an expected line as scrambled: its words in any order.
inline QString scr(const QString& phrase) { return QStringLiteral("~") + phrase; }

// Why `text` is not the parts joined (scrambled parts as permutations of
// their lower-cased words, first character raised, each word followed by a
// space), or an empty string when it is.
inline QString line_mismatch(const QString& text, const QStringList& parts)
{
    qsizetype at = 0;
    for (const QString& part : parts) {
        if (!part.startsWith(u'~')) {
            if (text.mid(at, part.size()) != part)
                return QStringLiteral("plain part «%1» not at %2 of «%3»").arg(part).arg(at).arg(text);
            at += part.size();
            continue;
        }
        QStringList want = part.mid(1).toLower().split(u' ');
        QStringList got;
        const qsizetype start = at;
        for (qsizetype i = 0; i < want.size(); ++i) {
            const qsizetype space = text.indexOf(u' ', at);
            if (space < 0)
                return QStringLiteral("scrambled «%1» runs out of words in «%2»").arg(part.mid(1), text);
            got.append(text.mid(at, space - at));
            at = space + 1;
        }
        const QChar first = text.at(start);
        if (first != first.toUpper())
            return QStringLiteral("first character not raised in «%1»").arg(text);
        if (!got.isEmpty() && !got.first().isEmpty())
            got.first()[0] = got.first()[0].toLower();
        want.sort();
        got.sort();
        if (got != want)
            return QStringLiteral("«%1» is not a shuffle of «%2»").arg(text.mid(start, at - start), part.mid(1));
    }
    if (at != text.size())
        return QStringLiteral("«%1» left over in «%2»").arg(text.mid(at), text);
    return {};
}

#define CHECK_LINE(text, parts)                                                  \
    do {                                                                         \
        const QString why_ = ::game::testing::line_mismatch((text), (parts));    \
        QVERIFY2(why_.isEmpty(), qPrintable(why_));                              \
    } while (false)

// The fields where two records differ, "name: got/want", for failure
// messages; every field of the list, so none can differ unseen.
inline QString state_diff(const GameState& got, const GameState& want)
{
    QStringList out;
#define VARNOKT_DIFF(type, name, fate, fresh)                                                   \
    if (got.name != want.name)                                                                  \
        out.append(QStringLiteral("%1: %2/%3").arg(QLatin1String(#name)).arg(got.name).arg(want.name));
    VARNOKT_GAME_FIELDS(VARNOKT_DIFF)
#undef VARNOKT_DIFF
    return out.join(QStringLiteral(", "));
}

#define CHECK_STATE(got, want)                                                   \
    do {                                                                         \
        QVERIFY2((got) == (want), qPrintable(::game::testing::state_diff((got), (want)))); \
    } while (false)

// What one control event changed.
struct PressResult {
    GameState before;
    QStringList lines;   // written by the press, newest first
    QList<int> shown;    // hidden before, visible after
    QList<int> hidden;   // visible before, hidden after
    QList<int> disabled; // enabled before, disabled after
    QList<int> enabled;  // disabled before, enabled after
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
    const qsizetype lines_before = h.window.lines().size();
    h.control(id(c));
    r.lines = h.window.lines().mid(0, h.window.lines().size() - lines_before);
    for (int i = 1; i <= kControlCount; ++i) {
        if (was_hidden[i] != h.window.hidden(i))
            (was_hidden[i] ? r.shown : r.hidden).append(i);
        if (was_disabled[i] != h.window.disabled(i))
            (was_disabled[i] ? r.enabled : r.disabled).append(i);
    }
    return r;
}

// A game in progress with room in both gauges, past the first day's lock.
inline void settle(Harness& h, qint32 day = 5)
{
    GameState& s = h.state();
    s.day = day;
    s.life = 50;
    s.mood = 50;
    h.other();
}

}  // namespace game::testing
