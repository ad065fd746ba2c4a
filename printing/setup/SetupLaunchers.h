#pragma once

#include "printing/launchers/PrintLaunchers.h"
#include "printing/setup/PrintSetupWindow.h"

namespace printing {

/// The launcher context of the program: the multi-image setup frmOptions and the
/// single-image setup frmOptionsSingle, made with these services (the hand-off path and
/// main window included).
PrintLauncherContext SetupLauncherContext(const PrintSetupServices& services);

/// A double click on a Print Settings File: the multi-image setup opened (or brought
/// forward) and returned to its stored settings with the current file read over them.
void OpenPrintSettingsFile();

} // namespace printing
