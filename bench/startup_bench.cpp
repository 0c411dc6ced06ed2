// Start-up: process start to the first game header painted in the journal,
// against a bare Qt program with the same controls and no rules. Run with
// no argument it is the driver: it starts itself as "game" and as "bare" in
// turn and times each from spawn to the child's "painted" line.
#include "shell/main_window.h"
#include "shell/middle/program.h"
#include "shell/session.h"

#include "bare_window.h"
#include "report.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// Reports the first paint of the journal once it holds text, then ends the
// process at once: shutdown is not part of start-up.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QPlainTextEdit* journal) : journal_(journal)
    {
        journal->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !journal_->document()->isEmpty()) {
            journal_->viewport()->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this, [] { std::fputs("painted\n", stdout); std::fflush(stdout); _exit(0); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPlainTextEdit* journal_;
};

// The program's own start-up, with the probe on its journal.
int run_game(int, char**)
{
    return shell::run_program([](shell::Session& s) { new FirstPaint(s.window->journal()); });
}

int run_bare(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget main;
    QPlainTextEdit* journal = build_bare_window(main);
    FirstPaint probe(journal);
    main.show();
    journal->setPlainText(kBareFirstLine);
    return app.exec();
}

struct Run {
    double wall_ms = -1;  // spawn to the "painted" line
    double cpu_ms = -1;   // the child's user and system time, less noisy
};

Run spawn(const char* self, const char* mode)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* args[] = {const_cast<char*>(self), const_cast<char*>(mode), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0)
        return {};
    close(fds[1]);
    char buf[16] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    const auto t1 = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    if (n <= 0 || std::strncmp(buf, "painted", 7) != 0)
        return {};
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(),
            ms(usage.ru_utime) + ms(usage.ru_stime)};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "game") == 0)
        return run_game(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "bare") == 0)
        return run_bare(argc, argv);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 1;
    // Many short runs, alternating, so a busy moment hits both alike.
    constexpr int kRounds = 41;
    std::vector<double> game_ms, bare_ms, game_cpu, bare_cpu;
    spawn(self, "bare");  // warm the file cache for both
    spawn(self, "game");
    for (int round = 0; round < kRounds; ++round) {
        const Run b = spawn(self, "bare");
        const Run g = spawn(self, "game");
        if (b.wall_ms < 0 || g.wall_ms < 0) {
            std::fprintf(stderr, "a child did not report its first paint\n");
            return 1;
        }
        bare_ms.push_back(b.wall_ms);
        game_ms.push_back(g.wall_ms);
        bare_cpu.push_back(b.cpu_ms);
        game_cpu.push_back(g.cpu_ms);
    }
    const double g = median(game_ms), b = median(bare_ms);
    const std::string platform = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        ? std::string("xcb")
        : qgetenv("QT_QPA_PLATFORM").toStdString();
    bench::row("startup: to the header painted (" + platform + ")",
               bench::fmt("%.1f ms", g) + bench::fmt(" vs bare %.1f", b), "", true);
    bench::row("startup: game / bare Qt, medians of 41", bench::fmt("%.3f", g / b), "<= 1.10",
               g / b <= 1.10);
    const double gc = median(game_cpu), bc = median(bare_cpu);
    bench::row("startup: CPU time game / bare, medians", bench::fmt("%.3f", gc / bc)
                   + bench::fmt(" (%.1f", gc) + bench::fmt(" vs %.1f ms)", bc),
               "<= 1.10", gc / bc <= 1.10);
    return 0;
}
