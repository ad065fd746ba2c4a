/*
 * Holds the desktop's shell, built on first use, and lets an installed replacement take
 * precedence.
 */
#include "platform/shell/Shell.h"

#include "platform/Seam.h"
#include "platform/shell/DesktopShell.h"

namespace platform {

Shell& shell()
{
    static DesktopShell desktop;
    return Seam<Shell>::current(desktop);
}

void installShell(Shell* replacement)
{
    Seam<Shell>::install(replacement);
}

} // namespace platform
