// A bare Qt program with the game's window and its 33 controls, and no
// rules: what start-up of the game under Wine is measured against.
#include "game/controls.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget main;
    main.setWindowTitle(QStringLiteral("bare"));
    main.setFixedSize(670, 400);
    QPlainTextEdit* journal = nullptr;
    for (const game::ControlSpec& c : game::kControlTable) {
        QWidget* w = nullptr;
        const QString caption = QString::fromUtf8(c.caption);
        switch (c.kind) {
        case game::ControlKind::Button: w = new QPushButton(caption, &main); break;
        case game::ControlKind::Label: w = new QLabel(caption, &main); break;
        case game::ControlKind::TextBox: w = journal = new QPlainTextEdit(&main); break;
        }
        w->setGeometry(c.x, c.y, c.width, c.height);
    }
    main.show();
    journal->setPlainText(QStringLiteral("Просыпаемся за компом и решаем загуглить, как стать вебмастером\n"));
    return app.exec();
}
