// The main window's keyboard focus.
#include "shell/focus.h"

#include <QKeyEvent>

namespace shell {

FocusWindow::FocusWindow(Qt::WindowFlags flags)
    : QWidget(nullptr, flags)
{
}

void FocusWindow::release_focus_of(QWidget* control)
{
    // Qt would hand the focus of a control that goes away to the next one,
    // where Space could press a button the player never chose; the window
    // keeps it instead, with no control focused, and Tab starts again from
    // the first control, Shift+Tab from the last.
    if (focusWidget() == control)
        setFocus(Qt::OtherFocusReason);
}

bool FocusWindow::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress && handle_key(static_cast<QKeyEvent*>(e)))
        return true;
    if (e->type() == QEvent::WindowDeactivate)
        set_focus_cues(false);
    return QWidget::event(e);
}

bool FocusWindow::handle_key(QKeyEvent* k)
{
    const int key = k->key();
    if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt) {
        set_focus_cues(true);
        return false;
    }
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)) {
        set_focus_cues(true);
        focusNextPrevChild(key == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
        return true;
    }
    return false;
}

void FocusWindow::set_focus_cues(bool on)
{
    if (testAttribute(Qt::WA_KeyboardFocusChange) == on)
        return;
    setAttribute(Qt::WA_KeyboardFocusChange, on);
    if (QWidget* f = focusWidget())
        f->update();
}

}  // namespace shell
