#include "platform/shell/Shell.h"

#include "platform/shell/DesktopShell.h"

namespace platform {

namespace {
Shell* g_installed = nullptr;
} // namespace

Shell& shell()
{
    static DesktopShell desktop;
    return g_installed ? *g_installed : desktop;
}

void installShell(Shell* replacement)
{
    g_installed = replacement;
}

} // namespace platform
