// Status lines and raw lines, inserted at the top of the journal.
#include "journal/journal_writer.h"

namespace journal {

// Each label carries its own leading space, so the pieces need no separator. The space before the
// text is added even when the text is empty.
QString status_line(const QDateTime& local, const Status& status, const QString& text)
{
    QString line = format_timestamp(local);
    // The labels and last space take 23 characters, leaving 17 for the four numbers; longer values
    // only cost a reallocation.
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

void write_journal(seam::Window& window, const seam::Clock& clock, const Status& status,
                   const QString& text)
{
    window.insert_top_line(seam::kJournalId, status_line(clock.now(), status, text));
}

void add_journal_raw(seam::Window& window, const QString& text)
{
    window.insert_top_line(seam::kJournalId, text);
}

}  // namespace journal
