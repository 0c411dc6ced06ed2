// The main window and the window operations on real widgets: the control
// table as built, the window's frame and place, the journal's settings, the
// operations on captions, visibility, enabled state and the journal's top.
#include "shell/centring.h"
#include "shell/event_source.h"
#include "shell/main_window.h"
#include "shell/middle/window_facts.h"
#include "shell/qt_text.h"

#include "game/controls.h"
#include "game/testing/build.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>
#include <string>

using game::Control;
using game::ControlKind;
using game::kControlTable;

namespace {

constexpr int kForum = game::id(Control::Forum);
constexpr int kText = game::id(Control::Text);
constexpr int kDesign = game::id(Control::Design);
constexpr int kBackup = game::id(Control::Backup);
constexpr int kHosting = game::id(Control::Hosting);
constexpr int kGoogle = game::id(Control::Google);
constexpr int kKnowledge = game::id(Control::LabelKnowledge);
constexpr int kHint = game::id(Control::LabelHint);
constexpr int kJournal = game::id(Control::Journal);
constexpr int kWin = game::id(Control::Win);

// A control's rectangle in the client area, as the table places it.
QRect table_rect(int id)
{
    const game::ControlSpec* row = game::find_control(id);
    return QRect(row->x, row->y, row->width, row->height);
}

// Typed key by key, Enter for a line break, as the player would.
void type_text(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        if (ch == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClicks(w, QString(ch));
    }
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<shell::QtWindow> build()
    {
        return shell::open_main_window();
    }

private slots:
    void control_table_data();
    void control_table();
    void window_frame();
    void centred_position_data();
    void centred_position();
    void selection_shows_without_focus();
    void captions_fit_data();
    void captions_fit();
    void caption_round_trip_data();
    void caption_round_trip();
    void hidden_and_disabled();
    void unknown_ids_are_ignored();
    void insert_top_line_data();
    void insert_top_line();
    void undo_takes_only_the_players_typing_data();
    void undo_takes_only_the_players_typing();
    void lines_leave_no_undo_steps();
    void long_line_is_not_wrapped();
    void insert_keeps_the_view_data();
    void insert_keeps_the_view();
    void win_takes_clicks_under_the_hint_data();
    void win_takes_clicks_under_the_hint();
};

void MainWindowTest::control_table_data()
{
    QTest::addColumn<int>("order");
    for (int i = 0; i < static_cast<int>(kControlTable.size()); ++i)
        QTest::newRow(kControlTable[static_cast<std::size_t>(i)].name) << i;
}

// Every control stands under its id with its kind, rectangle, name and first
// caption, created in table order (which the Tab order follows).
void MainWindowTest::control_table()
{
    QFETCH(int, order);
    const game::ControlSpec& row = kControlTable[static_cast<std::size_t>(order)];
    auto window = build();

    QWidget* w = window->control(row.id);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), window->widget());
    QCOMPARE(w->objectName(), QString::fromLatin1(row.name));
    QCOMPARE(w->geometry(), QRect(row.x, row.y, row.width, row.height));
    QVERIFY(w->isVisible());
    QVERIFY(w->isEnabled());
    const QString caption = QString::fromUtf8(row.caption);
    QCOMPARE(shell::to_qstring(window->get_caption(row.id)), caption);

    switch (row.kind) {
    case ControlKind::Button: {
        auto* b = qobject_cast<QPushButton*>(w);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QVERIFY(!b->autoDefault());
        QVERIFY(!b->isDefault());
        QCOMPARE(b->focusPolicy(), Qt::StrongFocus);
        break;
    }
    case ControlKind::Label: {
        auto* l = qobject_cast<QLabel*>(w);
        QVERIFY(l);
        QCOMPARE(l->text(), caption);
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QVERIFY(l->alignment() & Qt::AlignLeft);
        QCOMPARE(l->focusPolicy(), Qt::NoFocus);
        QVERIFY(l->testAttribute(Qt::WA_TransparentForMouseEvents));
        break;
    }
    case ControlKind::TextBox: {
        auto* j = qobject_cast<QPlainTextEdit*>(w);
        QVERIFY(j);
        QCOMPARE(j, window->journal());
        QVERIFY(j->toPlainText().isEmpty());
        break;
    }
    }

    // A screen reader can name every control; the journal by its role.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QVERIFY(a);
    const QString name = a->text(QAccessible::Name);
    QCOMPARE(name, row.kind == ControlKind::TextBox ? QString::fromUtf8(shell::facts::journal_name) : caption);

    // Creation order is the order of the focus chain, which Qt builds as the
    // widgets are made (stacking may differ: the hint is raised).
    QList<QWidget*> chain;
    QWidget* main = window->widget();
    for (QWidget* n = main->nextInFocusChain(); n != main; n = n->nextInFocusChain())
        if (n->parentWidget() == main)
            chain.append(n);
    QCOMPARE(chain.size(), static_cast<qsizetype>(kControlTable.size()));
    QCOMPARE(chain.at(order), w);
}

// Title, the fixed client area, the frame's buttons and the icon.
void MainWindowTest::window_frame()
{
    auto window = build();
    QWidget* main = window->widget();
    QCOMPARE(main->windowTitle(), shell::to_qstring(game::testing::build_title()));
    QCOMPARE(main->size(), QSize(670, 400));
    QCOMPARE(main->minimumSize(), QSize(670, 400));
    QCOMPARE(main->maximumSize(), QSize(670, 400));
    const Qt::WindowFlags f = main->windowFlags();
    QVERIFY(f & Qt::WindowCloseButtonHint);
    QVERIFY(f & Qt::WindowTitleHint);
    QVERIFY(f & Qt::WindowSystemMenuHint);
    QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    QVERIFY(!main->windowIcon().isNull());
    // Every hicolor size, each the 16x16 artwork enlarged pixel for pixel.
    const QIcon icon = main->windowIcon();
    const QImage art
        = QImage(QStringLiteral(":/varnokt/varnokt.xpm")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(art.size(), QSize(16, 16));
    for (const int n : { 16, 32, 48, 64, 128, 256 }) {
        QVERIFY2(icon.availableSizes().contains(QSize(n, n)), qPrintable(QString::number(n)));
        const QImage big
            = icon.pixmap(QSize(n, n), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(big.size(), QSize(n, n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (big.pixel(x, y) != art.pixel(x * 16 / n, y * 16 / n))
                    QFAIL(qPrintable(
                        QStringLiteral("%1 px icon differs at %2,%3").arg(n).arg(x).arg(y)));
    }
    QVERIFY(main->isVisible());
    QVERIFY(!main->isMinimized() && !main->isMaximized());
}

void MainWindowTest::centred_position_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("fits") << QSize(670, 400) << QRect(0, 0, 1280, 1024) << QPoint(305, 312);
    QTest::newRow("odd remainders round down") << QSize(672, 431) << QRect(0, 0, 1365, 768)
                                               << QPoint(346, 168);
    QTest::newRow("wider than the screen") << QSize(700, 400) << QRect(0, 0, 640, 480)
                                           << QPoint(0, 40);
    QTest::newRow("taller than the screen") << QSize(670, 430) << QRect(0, 0, 800, 400)
                                            << QPoint(65, 0);
    QTest::newRow("screen not at the origin") << QSize(670, 400) << QRect(1920, 0, 1280, 1024)
                                              << QPoint(2225, 312);
}

// The centring rule, including a window larger than the screen.
void MainWindowTest::centred_position()
{
    QFETCH(QSize, outer);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(shell::centred_position(outer, screen), expected);
}

// The player's selection in the journal stays drawn as selected while a
// button has the focus, also where the desktop's palette greys out the
// selection of a control that has not.
void MainWindowTest::selection_shows_without_focus()
{
    const QPalette before = QApplication::palette();
    QPalette desktop = before;
    const QColor selected(Qt::blue);
    desktop.setColor(QPalette::Active, QPalette::Highlight, selected);
    desktop.setColor(QPalette::Inactive, QPalette::Highlight, QColor(Qt::lightGray));
    QApplication::setPalette(desktop);
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    auto window = build();
    QVERIFY(QTest::qWaitForWindowActive(window->widget()));
    QPlainTextEdit* j = window->journal();
    window->insert_top_line(kJournal, shell::to_utf8(QString(40, u'ж')));
    j->selectAll();
    QWidget* google = window->control(kGoogle);
    google->setFocus();
    QTRY_VERIFY(google->hasFocus());

    const QImage shown = j->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int highlighted = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            highlighted += QColor(shown.pixel(x, y)) == selected ? 1 : 0;
    QVERIFY2(highlighted > 100, qPrintable(QString::number(highlighted)));
}

void MainWindowTest::captions_fit_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("caption");
    for (const game::ControlSpec& c : kControlTable)
        if (c.kind != ControlKind::TextBox)
            QTest::newRow(c.name) << int(c.id) << QString::fromUtf8(c.caption);
    // The longest captions the rules write later.
    QTest::newRow("btn_hosting Y") << kHosting << QStringLiteral("Hosting: Y");
    QTest::newRow("btn_design large") << kDesign << QStringLiteral("Design: 10000");
}

// Every caption is readable in full at the default font: no clipped text.
// Judged at the size the window drew it, which is smaller than the font
// wherever the font is too large for the control (at 120 dpi, say).
void MainWindowTest::captions_fit()
{
    QFETCH(int, id);
    QFETCH(QString, caption);
    auto window = build();
    window->set_caption(id, shell::to_utf8(caption));
    QWidget* w = window->control(id);
    window->widget()->grab();
    const qreal scale = window->caption_scale(id);
    QVERIFY(scale > 0 && scale <= 1);
    const QFontMetricsF fm(w->font());
    const int margin = qobject_cast<QPushButton*>(w)
        ? w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w)
        : 0;
    const qreal width = fm.horizontalAdvance(caption) * scale;
    QVERIFY2(width + margin <= w->width(),
             qPrintable(QStringLiteral("%1 px for %2 at %3").arg(width).arg(caption).arg(scale)));
    QVERIFY(fm.height() * scale <= w->height());
}

void MainWindowTest::caption_round_trip_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("backup Y") << kBackup << QStringLiteral("Backup: Y") << false << false;
    QTest::newRow("backup Y while hidden") << kBackup << QStringLiteral("Backup: Y") << true << false;
    QTest::newRow("backup Y while disabled") << kBackup << QStringLiteral("Backup: Y") << false << true;
    QTest::newRow("ampersand on a button") << kGoogle << QStringLiteral("Q&A") << false << false;
    QTest::newRow("ampersand on a label") << kKnowledge << QStringLiteral("Q&A") << false << false;
    QTest::newRow("trailing spaces") << kText << QStringLiteral("Text:  1  ") << false << false;
    QTest::newRow("cyrillic") << kHint << QStringLiteral("Ёжик ↓") << false << false;
    QTest::newRow("empty") << kWin << QString() << false << false;
}

// get_caption gives back exactly the text set, whatever the control's state,
// and a button shows it as plain text, without a mnemonic.
void MainWindowTest::caption_round_trip()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, hidden);
    QFETCH(bool, disabled);
    auto window = build();
    window->set_hidden(id, hidden);
    window->set_disabled(id, disabled);
    window->set_caption(id, shell::to_utf8(text));
    QCOMPARE(shell::to_qstring(window->get_caption(id)), text);

    window->set_hidden(id, false);
    QWidget* w = window->control(id);
    QVERIFY(w->isVisible());
    QCOMPARE(w->isEnabled(), !disabled);
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        // Qt shows "&&" as one ampersand and gives no shortcut for it.
        QString shown = b->text();
        shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
        QCOMPARE(shown, text);
        QVERIFY(b->shortcut().isEmpty());
    } else {
        QCOMPARE(qobject_cast<QLabel*>(w)->text(), text);
    }
}

// Hiding keeps caption and enabled state; a control disabled while hidden
// comes back greyed; repeating an operation changes nothing.
void MainWindowTest::hidden_and_disabled()
{
    auto window = build();
    QWidget* forum = window->control(kForum);
    window->set_hidden(kForum, true);
    QVERIFY(!forum->isVisible());
    QVERIFY(!window->pressable(kForum));
    window->set_disabled(kForum, true);
    window->set_hidden(kForum, true);
    window->set_caption(kForum, "Читать форум");
    window->set_hidden(kForum, false);
    QVERIFY(forum->isVisible());
    QVERIFY(!forum->isEnabled());
    QVERIFY(!window->pressable(kForum));
    window->set_disabled(kForum, false);
    window->set_disabled(kForum, false);
    QVERIFY(forum->isEnabled());
    QVERIFY(window->pressable(kForum));
    QCOMPARE(qobject_cast<QPushButton*>(forum)->text(), QStringLiteral("Читать форум"));
}

// Identifiers that name no control are ignored, without a crash.
void MainWindowTest::unknown_ids_are_ignored()
{
    auto window = build();
    for (int id : {0, -1, game::kNoSuchControl, 1000}) {
        window->set_caption(id, "x");
        window->set_hidden(id, true);
        window->set_disabled(id, true);
        window->insert_top_line(id, "x");
        QVERIFY(window->get_caption(id).empty());
        QVERIFY(!window->control(id));
    }
    // The journal only takes lines through its own id.
    window->insert_top_line(kGoogle, "x");
    QVERIFY(window->journal()->toPlainText().isEmpty());
    for (const game::ControlSpec& c : kControlTable) {
        QVERIFY(window->control(c.id)->isVisible());
        QVERIFY(window->control(c.id)->isEnabled());
    }
}

void MainWindowTest::insert_top_line_data()
{
    // The box before, the player's caret (anchor, position) in it, and the
    // box after inserting "NEW".
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty box") << QString() << 0 << 0 << QStringLiteral("NEW\n");
    QTest::newRow("caret at the end") << QStringLiteral("old\n") << 4 << 4 << QStringLiteral("NEW\nold\n");
    QTest::newRow("caret mid-line") << QStringLiteral("old line\n") << 3 << 3
                                    << QStringLiteral("NEW\nold line\n");
    QTest::newRow("selection across lines") << QStringLiteral("b\na\n") << 1 << 3
                                            << QStringLiteral("NEW\nb\na\n");
    QTest::newRow("selection from the start") << QStringLiteral("b\na\n") << 0 << 4
                                              << QStringLiteral("NEW\nb\na\n");
    QTest::newRow("player's text after the last line")
        << QStringLiteral("a\nmy notes") << 10 << 10 << QStringLiteral("NEW\na\nmy notes");
    QTest::newRow("player's text on the first line") << QStringLiteral("typed a\n") << 5 << 5
                                                     << QStringLiteral("NEW\ntyped a\n");
}

// The line and one break go in at character 0 whatever the caret and the
// selection, leaving the player's text intact and the caret after the break.
void MainWindowTest::insert_top_line()
{
    QFETCH(QString, before);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, after);
    auto window = build();
    QPlainTextEdit* j = window->journal();
    j->setFocus();
    type_text(j, before);
    QCOMPARE(j->toPlainText(), before);
    QTextCursor c = j->textCursor();
    c.setPosition(anchor);
    c.setPosition(position, QTextCursor::KeepAnchor);
    j->setTextCursor(c);

    window->insert_top_line(kJournal, "NEW");
    QCOMPARE(j->toPlainText(), after);
    QCOMPARE(j->textCursor().position(), 4);
    QVERIFY(!j->textCursor().hasSelection());

    // The next line still goes above everything.
    window->insert_top_line(kJournal, "NEWER");
    QCOMPARE(j->toPlainText(), QStringLiteral("NEWER\n") + after);
}

// Ctrl+Z in the journal: the game's lines are the record and never an undo
// step; what the player typed since the game's last line is. Each step is
// "line:TEXT" (the game writes a line), "type:TEXT" (the player types it at
// the end) or "undo" (Ctrl+Z, as the player presses it).
void MainWindowTest::undo_takes_only_the_players_typing_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::newRow("a line, then Ctrl+Z") << QStringList{"line:first", "line:second", "undo"}
                                         << QStringLiteral("second\nfirst\n");
    QTest::newRow("typing after a line")
        << QStringList{"line:first", "type:typed", "undo"} << QStringLiteral("first\n");
    QTest::newRow("Ctrl+Z again once the typing is gone")
        << QStringList{"line:first", "type:typed", "undo", "undo", "undo"} << QStringLiteral("first\n");
    QTest::newRow("a line after the typing")
        << QStringList{"line:first", "type:typed", "line:second", "undo"}
        << QStringLiteral("second\nfirst\ntyped");
    QTest::newRow("typing on both sides of a line")
        << QStringList{"line:first", "type:ab", "line:second", "type:cd", "undo", "undo"}
        << QStringLiteral("second\nfirst\nab");
    QTest::newRow("redo after undoing the typing")
        << QStringList{"line:first", "type:typed", "undo", "redo"} << QStringLiteral("first\ntyped");
}

void MainWindowTest::undo_takes_only_the_players_typing()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    auto window = build();
    QPlainTextEdit* j = window->journal();
    j->setFocus();
    for (const QString& step : steps) {
        if (step.startsWith(QStringLiteral("line:"))) {
            window->insert_top_line(kJournal, shell::to_utf8(step.mid(5)));
        } else if (step.startsWith(QStringLiteral("type:"))) {
            j->moveCursor(QTextCursor::End);
            QTest::keyClicks(j, step.mid(5));
        } else if (step == QStringLiteral("undo")) {
            QTest::keyClick(j, Qt::Key_Z, Qt::ControlModifier);
        } else {
            QTest::keyClick(j, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
    }
    QCOMPARE(j->toPlainText(), text);
}

// The undo stack does not grow with the journal.
void MainWindowTest::lines_leave_no_undo_steps()
{
    auto window = build();
    QPlainTextEdit* j = window->journal();
    for (int i = 0; i < 50; ++i)
        window->insert_top_line(kJournal, "line " + std::to_string(i));
    QCOMPARE(j->document()->availableUndoSteps(), 0);
    QVERIFY(!j->document()->isUndoAvailable());
    QVERIFY(j->document()->isUndoRedoEnabled());
}

// A line wider than the box stays one line and is reached by scrolling.
void MainWindowTest::long_line_is_not_wrapped()
{
    auto window = build();
    QPlainTextEdit* j = window->journal();
    window->insert_top_line(kJournal, shell::to_utf8(QString(400, u'ж')));
    QTest::qWait(0);
    QCOMPARE(j->document()->blockCount(), 2);
    QCOMPARE(j->document()->firstBlock().layout()->lineCount(), 1);
    QVERIFY(j->horizontalScrollBar()->maximum() > 0);
    QVERIFY(j->horizontalScrollBar()->isVisible());
}

void MainWindowTest::insert_keeps_the_view_data()
{
    // Where the player has scrolled to (first line in view, sideways offset)
    // and where the view must be after one press's line.
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top_after");
    QTest::newRow("at the top: the new line shows") << 0 << 0 << 0;
    QTest::newRow("at the top, scrolled sideways") << 0 << 150 << 0;
    QTest::newRow("reading older lines") << 40 << 0 << 41;
    QTest::newRow("one line down") << 1 << 0 << 2;
    QTest::newRow("older lines, scrolled sideways") << 40 << 150 << 41;
}

// A press writes a line at the top while the player reads lower down: the
// lines in view stay in view, the sideways offset stays, and the caret
// still ends after the new line's break.
void MainWindowTest::insert_keeps_the_view()
{
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, top_after);
    auto window = build();
    QVERIFY(QTest::qWaitForWindowExposed(window->widget()));
    QPlainTextEdit* j = window->journal();
    for (int n = 0; n < 100; ++n)
        window->insert_top_line(kJournal, shell::to_utf8(QStringLiteral("line %1 ").arg(n) + QString(200, u'ж')));
    QCoreApplication::processEvents();
    QScrollBar* down = j->verticalScrollBar();
    QScrollBar* across = j->horizontalScrollBar();
    QVERIFY(down->maximum() > 50);
    QVERIFY(across->maximum() > 150);
    down->setValue(top);
    across->setValue(left);
    QCoreApplication::processEvents();
    // The line the player sees at the top of the view.
    const auto top_line = [j] { return j->cursorForPosition(QPoint(2, 2)).block().text(); };
    const QString first_in_view = top_line();
    QVERIFY(first_in_view.startsWith(QStringLiteral("line %1 ").arg(99 - top)));

    window->insert_top_line(kJournal, "NEW");
    QCoreApplication::processEvents();
    QCOMPARE(down->value(), top_after);
    QCOMPARE(across->value(), left);
    QCOMPARE(j->textCursor().position(), 4);
    QCOMPARE(top_line(), top == 0 ? QStringLiteral("NEW") : first_in_view);
}

void MainWindowTest::win_takes_clicks_under_the_hint_data()
{
    // Where the player clicks, in the client area, and whether the hint's
    // rectangle lies there too.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("under_the_hint");
    const QRect win = table_rect(kWin);
    const QRect overlap = table_rect(kHint) & win;
    QTest::newRow("middle of the overlap") << overlap.center() << true;
    QTest::newRow("overlap's top left") << overlap.topLeft() << true;
    QTest::newRow("overlap's bottom right") << overlap.bottomRight() << true;
    QTest::newRow("below the hint") << QPoint(win.center().x(), win.bottom()) << false;
}

// The hint label is drawn over the Win button, its text ending left of the
// button; a click anywhere on the button, under the hint too, is the button's.
void MainWindowTest::win_takes_clicks_under_the_hint()
{
    QFETCH(QPoint, at);
    QFETCH(bool, under_the_hint);
    auto window = build();
    QVERIFY(QTest::qWaitForWindowExposed(window->widget()));
    QWidget* hint = window->control(kHint);
    QWidget* win = window->control(kWin);
    const QList<QWidget*> stack = window->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QVERIFY(stack.indexOf(hint) > stack.indexOf(win));
    QVERIFY(hint->x() + hint->contentsRect().right() < win->x());

    QVERIFY(win->geometry().contains(at));
    QCOMPARE(hint->geometry().contains(at), under_the_hint);
    QCOMPARE(window->widget()->childAt(at), win);
    QSignalSpy clicked(qobject_cast<QPushButton*>(win), &QPushButton::clicked);
    QTest::mouseClick(window->widget()->windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
