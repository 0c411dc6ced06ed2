// Phrase filling and the visit-table runner.
#include "game/action_kit.h"

#include "game/event_cycle.h"

#include <cassert>

namespace game {

QString fill(QStringView text, std::initializer_list<qint32> numbers)
{
    QString out;
    out.reserve(text.size() + 12);
    const qint32* next = numbers.begin();
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.sliced(i).startsWith(u"{}")) {
            assert(next != numbers.end() && "a phrase has more {} than numbers");
            out += QString::number(*next++);
            i += 2;
        } else {
            out += text[i++];
        }
    }
    return out;
}

QString say(Game& g, const Phrase& phrase, std::initializer_list<qint32> numbers)
{
    QString text = fill(phrase.text, numbers);
    return phrase.scrambled ? scramble(g, text) : text;
}

void run_visit(Game& g, std::span<const Visit> rows, qint32 count)
{
    for (const Visit& row : rows) {
        if (count < row.counts.first || count > row.counts.last)
            continue;
        if (row.while_friendless && g.state.friend_visits != 0)
            continue;
        for (Control c : row.show)
            show_control(g, id(c));
        if (row.before)
            row.before(g);
        const qint32 n = row.number ? g.state.*(row.number) : count;
        write_journal(g, say(g, row.line, {n}));
        if (row.after)
            row.after(g);
        return;
    }
}

}  // namespace game
