// Journal growth on the real journal widget (shown, laid out and painted):
// time per insert_top_line at 10^3 .. 10^6 lines, and resident memory.
// Prints table rows; no pass or fail.
#include "game/game_state.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A status line of about 110 characters, mostly Cyrillic, like play writes.
QString journal_line(long n)
{
    return QStringLiteral("2026.12.22 09:05:03 День:%1 $:1200 Настр:57 Жизн:43 ").arg(n % 1000)
        + QStringLiteral("Написали 2 текста за_раз Всего текстов:%1 лишние слова").arg(n % 97);
}

double resident_kib()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4.0;
}

// Grows the journal to `lines` quickly: blocks of lines in one edit each at
// the top. Play takes 1.7 ms a line (10^6 lines would take half an hour), so
// the memory of play is measured separately below.
void grow_to(QPlainTextEdit* journal, long& lines, long target)
{
    constexpr long kChunk = 5000;
    while (lines < target) {
        const long n = std::min(kChunk, target - lines);
        QString block;
        block.reserve(n * 120);
        for (long i = 0; i < n; ++i) {
            block += journal_line(lines + i);
            block += u'\n';
        }
        QTextCursor c(journal->document());
        c.movePosition(QTextCursor::Start);
        c.insertText(block);
        lines += n;
    }
    QApplication::processEvents();
}

// One line as play writes it: inserted, then laid out and painted.
void play_line(shell::QtWindow& window, long n)
{
    window.insert_top_line(32, journal_line(n));
    window.journal()->viewport()->repaint();
    QApplication::processEvents();
}

struct Sample {
    double mean_ms;
    double p99_ms;
};

Sample time_insertions(shell::QtWindow& window, long& lines, int count)
{
    std::vector<double> ms;
    ms.reserve(count);
    for (int i = 0; i < count; ++i) {
        const auto t0 = Clock::now();
        play_line(window, lines);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        ++lines;
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    return {sum / count, ms[static_cast<std::size_t>(count * 99 / 100)]};
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto window = shell::build_main_window(670, 400, QString::fromUtf8(game::kVersion));
    QApplication::processEvents();

    const double base_kib = resident_kib();
    long lines = 0;
    std::printf("| %-10s | %10s | %10s | %12s | %12s |\n", "lines", "mean ms", "p99 ms",
                "RSS MiB", "KiB per line");
    double first_mean = 0, last_mean = 0, last_p99 = 0, last_per_line = 0;
    for (long size : {1'000L, 10'000L, 100'000L, 1'000'000L}) {
        grow_to(window->journal(), lines, size);
        const Sample s = time_insertions(*window, lines, 300);
        const double rss = resident_kib();
        const double per_line = (rss - base_kib) / static_cast<double>(lines);
        std::printf("| %-10ld | %10.3f | %10.3f | %12.1f | %12.3f |\n", size, s.mean_ms, s.p99_ms,
                    rss / 1024.0, per_line);
        std::fflush(stdout);
        if (size == 1'000)
            first_mean = s.mean_ms;
        last_mean = s.mean_ms;
        last_p99 = s.p99_ms;
        last_per_line = per_line;
    }
    // Memory of play: a fresh journal grown line by line, each line painted
    // (undo history included, as the player has it).
    constexpr long kPlayed = 30'000;
    auto played = shell::build_main_window(670, 400, QString::fromUtf8(game::kVersion));
    QApplication::processEvents();
    const double before_play = resident_kib();
    for (long i = 0; i < kPlayed; ++i)
        play_line(*played, i);
    const double play_per_line = (resident_kib() - before_play) / static_cast<double>(kPlayed);
    std::printf("| %-10s | %10s | %10s | %12s | %12.3f |\n", "30000 play", "", "", "",
                play_per_line);
    last_per_line = std::max(last_per_line, play_per_line);

    std::printf("journal: 10^6 / 10^3 mean ratio %.2f (goal <= 1.5), mean %.3f ms (goal <= 3), "
                "p99 %.3f ms (goal <= 5), %.3f KiB/line (goal <= 0.9)\n",
                last_mean / first_mean, last_mean, last_p99, last_per_line);
    return 0;
}
