/*
 * Connects the two setup windows to the launchers by handing over functions that create them on
 * demand.
 */
#include "printing/setup/SetupLaunchers.h"

#include "printing/setup/frmOptions.h"
#include "printing/setup/frmOptionsSingle.h"

namespace printing {

PrintLauncherContext SetupLauncherContext(const PrintSetupServices& services)
{
    PrintLauncherContext context;
    context.mainWindow = services.mainWindow;
    context.handOffPath = services.handOffPath;
    // Each function keeps its own copy of the services, since it may run after this call has
    // returned.
    context.createMultiImageSetup = [services] { return new frmOptions(services); };
    context.createSingleImageSetup = [services] { return new frmOptionsSingle(services); };
    return context;
}

void OpenPrintSettingsFile()
{
    OpenMultiImagePrintSetup();
    if (auto* setup = qobject_cast<frmOptions*>(OpenMultiImageSetupWindow()))
        setup->OpenSettings();
}

} // namespace printing
