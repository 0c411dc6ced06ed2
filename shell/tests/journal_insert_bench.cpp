// Times insert_top_line on a journal that already holds N lines, to show the
// cost stays flat as the journal grows. Not a test: run it by hand,
//   QT_QPA_PLATFORM=offscreen journal_insert_bench [lines] [insertions]
#include "shell/event_source.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

QString status_line(int i)
{
    return QStringLiteral("2024.03.07 09:05:03 День:%1 $:0 Настр:10 Жизн:10 Почитали форум 7_раз ").arg(i);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int insertions = argc > 2 ? std::atoi(argv[2]) : 100;

    auto window = shell::build_main_window(670, 400, QStringLiteral("v0.2.5"));
    QStringList prefill;
    for (int i = 0; i < lines; ++i)
        prefill << status_line(i);
    window->journal()->setPlainText(prefill.join(u'\n') + u'\n');
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < insertions; ++i) {
        // Lines of differing width, so the widest line changes hands.
        window->insert_top_line(32, status_line(i) + QString((i % 3) * 10, u'x'));
        QApplication::processEvents();  // the repaint counts too
        while (window->events().poll_event()) {
        }
    }
    std::printf("%d lines: %.2f ms per insertion\n", lines,
                static_cast<double>(timer.nsecsElapsed()) / 1e6 / insertions);
    return 0;
}
