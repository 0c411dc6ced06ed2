// What differs between the desktop platforms: a few hooks, each platform's
// own file (platform_linux.cpp, platform_windows.cpp) defining all of them,
// the one the build picks.
#pragma once

#include <QString>

class QWidget;

namespace shell::platform {

// Why Qt cannot start here, found before it tries (and aborts); empty when it
// may. One line.
QString start_check();

// What to set when Qt finds no platform plugin of the name asked for.
QString platform_plugin_fix();

// Tells the player, beyond the line on standard error, that the game could
// not start: `line` is that line's text.
void tell_start_failure(const QString& line);

// A notification was shown with an announcement's text.
void raise_announcement(QWidget* notification, const QString& text);

// The caption of the focused control changed in the input just told.
void raise_caption(QWidget* control, const QString& caption);

}  // namespace shell::platform
