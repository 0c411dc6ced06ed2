// The journal box's settings, its focus reports and the insertion at its top.
#include "shell/journal_view.h"

#include "shell/middle/window_facts.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>

namespace shell {

JournalEdit::JournalEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    setAccessibleName(QString::fromUtf8(facts::journal_name));
    // The player's selection stays visible while a button has the focus.
    QPalette p = palette();
    for (QPalette::ColorRole role : { QPalette::Highlight, QPalette::HighlightedText })
        p.setBrush(QPalette::Inactive, role, p.brush(QPalette::Active, role));
    setPalette(p);
}

// Tab goes in as a character. Shift+Tab, with or without Ctrl, is left to
// the window, which moves the focus back: Windows gives it the text "\t",
// which the editor would type.
void JournalEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backtab
        || (e->key() == Qt::Key_Tab && (e->modifiers() & Qt::ShiftModifier))) {
        e->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void JournalEdit::focusInEvent(QFocusEvent* e)
{
    if (on_focus)
        on_focus(true);
    QPlainTextEdit::focusInEvent(e);
}

void JournalEdit::focusOutEvent(QFocusEvent* e)
{
    if (on_focus)
        on_focus(false);
    QPlainTextEdit::focusOutEvent(e);
}

void JournalEdit::insert_top_line(const QString& text)
{
    // The player's place: at the top the new line shows; scrolled away to
    // read older lines, the view moves down with them. Moving the caret to
    // the top would otherwise scroll the view to it, on either axis.
    QScrollBar* down = verticalScrollBar();
    QScrollBar* across = horizontalScrollBar();
    const int view_top = down->value();
    const int view_left = across->value();
    const int lines_before = document()->blockCount();
    // The game's lines are the record, not the player's edit: no undo step,
    // so Ctrl+Z never takes one out, and no undo stack growing with the
    // journal. The player's edits from before the line cannot stay undoable
    // either: they were recorded at positions the line has moved.
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    // One edit block, one layout pass. Inserted as two separate edits, the
    // text would first widen the top line and the layout would rescan every
    // line for the widest one before the break splits it off: linear in the
    // journal, 30 ms at 10^6 lines.
    QTextCursor c(doc);
    c.beginEditBlock();
    c.movePosition(QTextCursor::Start);
    c.insertText(text);
    c.insertText(QStringLiteral("\n"));
    c.endEditBlock();
    doc->setUndoRedoEnabled(true);
    // The caret ends just after the new line break; a selection is gone.
    setTextCursor(c);
    // The box scrolls by lines and does not wrap, so the view stays on its
    // lines when it moves by as many lines as went in above them.
    down->setValue(view_top == 0 ? 0 : view_top + document()->blockCount() - lines_before);
    across->setValue(view_left);
}

}  // namespace shell
