// Journal growth on the real journal widget (shown, laid out and painted):
// time per insert_top_line at 10^3 .. 10^6 lines, and resident memory.
// Prints table rows; no pass or fail.
#include "game/game_state.h"
#include "shell/main_window.h"
#include "shell/qt_text.h"

#include "report.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A status line of about 110 characters, mostly Cyrillic, in UTF-8 as the
// rules write it.
std::string journal_line(long n)
{
    return "2026.12.22 09:05:03 День:" + std::to_string(n % 1000) + " $:1200 Настр:57 Жизн:43 "
        + "Написали 2 текста за_раз Всего текстов:" + std::to_string(n % 97) + " лишние слова";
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
            block += shell::to_qstring(journal_line(lines + i));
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
    window.insert_top_line(game::id(game::Control::Journal), journal_line(n));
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
    auto window = shell::open_main_window();
    QApplication::processEvents();

    const double base_kib = resident_kib();
    long lines = 0;
    Sample first{}, last{};
    for (long size : {1'000L, 10'000L, 100'000L, 1'000'000L}) {
        grow_to(window->journal(), lines, size);
        const Sample s = time_insertions(*window, lines, 300);
        const double rss = resident_kib();
        bench::row("journal: insert_top_line at " + std::to_string(size) + " lines",
                   bench::fmt("%.3f ms", s.mean_ms) + bench::fmt(", p99 %.3f", s.p99_ms),
                   "flat", true);
        bench::row("journal: resident memory at " + std::to_string(size) + " lines",
                   bench::fmt("%.1f MiB", rss / 1024.0)
                       + bench::fmt(", %.3f KiB/line", (rss - base_kib) / static_cast<double>(lines)),
                   "", true);
        if (size == 1'000)
            first = s;
        last = s;
    }
    const double ratio = last.mean_ms / first.mean_ms;
    bench::row("journal: mean at 10^6 / mean at 10^3", bench::fmt("%.2f", ratio), "<= 1.50",
               ratio <= 1.5);
    bench::row("journal: mean at 10^6 lines", bench::fmt("%.3f ms", last.mean_ms), "<= 3 ms",
               last.mean_ms <= 3);
    bench::row("journal: p99 at 10^6 lines", bench::fmt("%.3f ms", last.p99_ms), "<= 5 ms",
               last.p99_ms <= 5);

    // Memory of play: a fresh journal grown line by line, each line painted
    // (the game's lines leave no undo history, as the player has it).
    constexpr long kPlayed = 30'000;
    auto played = shell::open_main_window();
    QApplication::processEvents();
    const double before_play = resident_kib();
    for (long i = 0; i < kPlayed; ++i)
        play_line(*played, i);
    const double per_line = (resident_kib() - before_play) / static_cast<double>(kPlayed);
    bench::row("journal: memory per line grown by play (3*10^4)", bench::fmt("%.3f KiB", per_line),
               "<= 0.9 KiB", per_line <= 0.9);
    return 0;
}
