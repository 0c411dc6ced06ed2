// The game's window with its controls and no rules: the bare Qt program the
// game's start-up is measured against, here and under Wine.
#pragma once

#include "game/controls.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

// Fills main with the control table's widgets; returns the journal box.
inline QPlainTextEdit* build_bare_window(QWidget& main)
{
    main.setWindowTitle(QStringLiteral("bare"));
    main.setFixedSize(game::kWindowWidth, game::kWindowHeight);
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
    return journal;
}

// What the game's first event writes, so both draw a line in the journal.
inline const QString kBareFirstLine
    = QStringLiteral("Просыпаемся за компом и решаем загуглить, как стать вебмастером\n");
