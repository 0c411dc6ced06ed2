// The browser: no display to look for, no box of its own, and Qt's
// accessibility bridge reaches no assistive technology there.
#include "shell/platform.h"
#include "shell/toolkit.h"

namespace shell {

QString missing_display_reason()
{
    return {};
}

namespace platform {

QString start_check()
{
    return {};
}

QString platform_plugin_fix()
{
    return QStringLiteral("unset QT_QPA_PLATFORM");
}

void tell_start_failure(const QString&) {}

void raise_announcement(QWidget*, const QString&) {}

void raise_caption(QWidget*, const QString&) {}

}  // namespace platform
}  // namespace shell
