// The main window's keyboard focus: Tab and Shift+Tab among the controls,
// Ctrl+Tab like Tab, the focus indicators, and what becomes of the focus of
// a control that goes away.
#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;

namespace shell {

// The top-level widget's part in the focus; the main widget is one.
class FocusWindow : public QWidget {
public:
    explicit FocusWindow(Qt::WindowFlags flags);

    // Called before `control` is hidden or disabled.
    void release_focus_of(QWidget* control);

protected:
    // Keys the controls leave alone come up here: Ctrl+Tab moves the focus
    // like Tab (in the journal too, where a plain Tab types), and a held
    // modifier shows the focus indicators.
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    static QWidget* step(QWidget* w, bool next);
    bool handle_key(QKeyEvent* k);
    void set_focus_cues(bool on);

    // The control that had the focus when it was hidden or disabled, while
    // the window itself holds the focus: Tab goes on from its place.
    QPointer<QWidget> tab_from_;
};

}  // namespace shell
