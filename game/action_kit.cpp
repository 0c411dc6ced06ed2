// Phrase filling and the visit-table runner.
#include "game/action_kit.h"

#include "game/event_cycle.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace game {

// Numbers are put in during one left-to-right pass. "{k}" does not advance the counter that "{}"
// uses, so "{} of {0}, {}" with 7 and 9 gives "7 of 7, 9".
QString fill(QStringView text, std::initializer_list<qint32> numbers)
{
    QString out;
    out.reserve(text.size() + 12);
    const qint32* next = numbers.begin();
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(u'{'); at >= 0; at = text.indexOf(u'{', from)) {
        out += text.sliced(from, at - from);
        const QStringView rest = text.sliced(at);
        if (rest.startsWith(u"{}")) {
            assert(next != numbers.end() && "a phrase has more {} than numbers");
            out += QString::number(*next++);
            from = at + 2;
        } else if (rest.size() >= 3 && rest[1].isDigit() && rest[2] == u'}') {
            const auto k = static_cast<std::size_t>(rest[1].digitValue());
            assert(k < numbers.size() && "a phrase names a number it was not given");
            out += QString::number(numbers.begin()[k]);
            from = at + 3;
        } else {
            // A brace that opens no placeholder is copied as text and only it is skipped, so "{{}"
            // with 5 gives "{5".
            out += u'{';
            from = at + 1;
        }
    }
    out += text.sliced(from);
    return out;
}

QString say(Game& g, const Phrase& phrase, std::initializer_list<qint32> numbers)
{
    QString text = fill(phrase.text, numbers);
    // Scrambling comes after filling, so the scrambler receives the digits and not the
    // placeholders.
    return phrase.scrambled ? scramble(g, text) : text;
}

void run_visit(Game& g, std::span<const Visit> rows, qint32 count,
               std::initializer_list<qint32> extra)
{
    for (const Visit& row : rows) {
        if (count < row.counts.first || count > row.counts.last)
            continue;
        // Skips only this row; a later row with the same counts can still answer.
        if (row.while_friendless && g.state.friend_visits != 0)
            continue;
        for (Control c : row.show)
            show_control(g, id(c));
        if (row.before)
            row.before(g);
        // Read after `before` has run, so the line shows the value that effect left.
        const qint32 n = row.number ? g.state.*(row.number) : count;
        assert(extra.size() < 4 && "a visit line takes at most three more numbers");
        // Slots without a number stay 0, and all four are passed on: "{2}" with no extras prints
        // 0.
        std::array<qint32, 4> numbers{n};
        std::copy(extra.begin(), extra.end(), numbers.begin() + 1);
        write_journal(g, say(g, row.line, {numbers[0], numbers[1], numbers[2], numbers[3]}));
        if (row.after)
            row.after(g);
        return;
    }
}

}  // namespace game
