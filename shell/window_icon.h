// The game's icon, for its title bar and the desktop's task switchers.
#pragma once

#include <QIcon>

namespace shell {

// The window's icon in the sizes of the hicolor theme (16 to 256 px), the
// same 16x16 artwork enlarged pixel for pixel, each made when first asked for.
QIcon window_icon();

}  // namespace shell
