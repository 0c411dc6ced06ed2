// Status lines and raw lines, inserted at the top of the journal.
#include "journal/journal_writer.h"

#include "journal/decimal.h"

namespace journal {

// Joins the timestamp, the four labelled values and the text; strip_timestamp() can later cut the
// stamp off because the first label opens with the space it looks for.
std::string status_line(const seam::LocalTime& local, const Status& status, std::string_view text)
{
    std::string line = format_timestamp(local);
    line.reserve(line.size() + 64 + text.size());
    // Must stay in the order of kStatusLabels, since only the index pairs a value with its label.
    const std::int32_t values[] = {status.day, status.money, status.mood, status.life};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        line += kStatusLabels[i];
        line += decimal(values[i]);
    }
    // Added for an empty text too, so such a line ends in a space.
    line += ' ';
    line += text;
    return line;
}

void write_journal(seam::Window& window, const seam::Clock& clock, const Status& status,
                   std::string_view text)
{
    window.insert_top_line(seam::kJournalId, status_line(clock.now(), status, text));
}

void add_journal_raw(seam::Window& window, std::string_view text)
{
    window.insert_top_line(seam::kJournalId, text);
}

}  // namespace journal
