// A bare Qt program with the game's window and the control table's
// controls, and no rules: what start-up of the game under Wine is measured
// against.
#include "bench/bare_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget main;
    QPlainTextEdit* journal = build_bare_window(main);
    main.show();
    journal->setPlainText(kBareFirstLine);
    return app.exec();
}
