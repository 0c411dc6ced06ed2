// The main window's keyboard focus: Tab and Shift+Tab among the controls,
// Ctrl+Tab like Tab, the focus indicators, and no control focused once the
// focused one goes away.
#pragma once

#include <QWidget>

class QKeyEvent;

namespace shell {

// The top-level widget as far as the keyboard focus goes; the main widget
// derives from it.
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

private:
    bool handle_key(QKeyEvent* k);
    void set_focus_cues(bool on);
};

}  // namespace shell
