// The GUI toolkit's life for the program: a display check before Qt can
// abort on a missing one, the application object, and Qt's own Russian texts
// (message box buttons, the journal's context menu).
#pragma once

#include <QString>

#include <memory>

class QApplication;
class QTranslator;

namespace shell {

class Toolkit {
public:
    // Null, with the reason in `error`, when there is no display to open.
    // No command-line argument reaches Qt: the game takes none, so Qt's own
    // (-stylesheet, -qwindowtitle ...) cannot change it.
    static std::unique_ptr<Toolkit> start(QString& error);
    ~Toolkit();

    Toolkit(const Toolkit&) = delete;
    Toolkit& operator=(const Toolkit&) = delete;

    // Turns a fatal toolkit message (no display, no platform plugin, a window
    // that cannot be made) into a one-line error and exit status 1 instead
    // of an abort, for the time a guard lives.
    class FatalGuard {
    public:
        FatalGuard();
        ~FatalGuard();
        FatalGuard(const FatalGuard&) = delete;
        FatalGuard& operator=(const FatalGuard&) = delete;
    };

private:
    Toolkit() = default;
    // QApplication keeps references to these for its whole life.
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QTranslator> translator_;
};

// The name of the game's desktop entry, by which docks and task switchers
// know its window: the X11 window class (both parts of WM_CLASS) and the
// Wayland app_id.
inline constexpr const char* kDesktopName = VARNOKT_APP_ID;

// Qt's own Russian texts, installed into the running application; null when
// the translation file is missing (Qt's texts then stay in English).
std::unique_ptr<QTranslator> install_qt_translations();

// Why no display can be reached from this environment, or empty when one
// may be. Platforms that need none (offscreen, minimal) always may, and so
// does Windows, whose session always has a desktop.
QString missing_display_reason();

// Tells the player why the game cannot start and returns: one line on
// standard error, "varnokt: " and the text. A Windows program of the desktop
// has no console to show it, so there the same text also comes in a box.
void report_start_failure(const QString& text);

// Qt's own words for why it could not start (a missing platform plugin, a
// display nobody answers at), with the fix: the package to install or the
// variable to set. One line.
QString explain_start_failure(const QString& cause);

}  // namespace shell
