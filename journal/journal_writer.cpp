// Status lines and raw lines, inserted at the top of the journal.
#include "journal/journal_writer.h"

#include "game/window.h"

namespace journal {
namespace {

constexpr QStringView kMask = u"%yyyy.%mm.%dd %hh:%ii:%ss";

void append_padded(QString& out, int value, int width)
{
    out += QString::number(value).rightJustified(width, u'0');
}

}  // namespace

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

QString format_timestamp(const QDateTime& local)
{
    const QDate date = local.date();
    const QTime time = local.time();
    struct Token {
        QStringView name;
        int value;
        int width;
    };
    const Token tokens[] = {
        {u"%yyyy", date.year(), 4}, {u"%mm", date.month(), 2}, {u"%dd", date.day(), 2},
        {u"%hh", time.hour(), 2},   {u"%ii", time.minute(), 2}, {u"%ss", time.second(), 2},
    };

    QString out;
    out.reserve(kMask.size());
    qsizetype i = 0;
    while (i < kMask.size()) {
        bool replaced = false;
        for (const Token& t : tokens) {
            if (kMask.sliced(i).startsWith(t.name)) {
                append_padded(out, t.value, t.width);
                i += t.name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += kMask[i++];
    }
    return out;
}

QString status_line(const QDateTime& local, const Status& status, const QString& text)
{
    QString line = format_timestamp(local);
    line.reserve(line.size() + 40 + text.size());
    line += u" День:";
    line += QString::number(status.day);
    line += u" $:";
    line += QString::number(status.money);
    line += u" Настр:";
    line += QString::number(status.mood);
    line += u" Жизн:";
    line += QString::number(status.life);
    line += u' ';
    line += text;
    return line;
}

void write_journal(game::Window& window, const Clock& clock, const Status& status,
                   const QString& text)
{
    window.insert_top_line(kJournalId, status_line(clock.now(), status, text));
}

void add_journal_raw(game::Window& window, const QString& text)
{
    window.insert_top_line(kJournalId, text);
}

}  // namespace journal
