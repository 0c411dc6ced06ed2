// The game on a web page: the page around the canvas shows the window's title
// and, for a screen reader, a live region with what the desktop's announcer
// says plus the control that takes the focus. Qt's browser platform exposes
// nothing to assistive technology itself. Outside the browser all of this is
// nothing.
#pragma once

#include <QString>

class QWidget;

namespace shell::web {

#ifdef __EMSCRIPTEN__
// Takes the main window before it is shown: no frame of Qt's drawing (the
// page holds the title and the canvas is the client area), the page's title,
// focus changes told to the live region, and a message box that takes the
// keyboard as it opens.
void adopt(QWidget* main);
// One announcement (the journal's new lines of one input) for the live region.
void announce(const QString& text);
#else
inline void adopt(QWidget*) {}
inline void announce(const QString&) {}
#endif

}  // namespace shell::web
