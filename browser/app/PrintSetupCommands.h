#pragma once

namespace browser {

class frmBrowserMain;

/// Installs the print setups for the main window: the multi-image setup on the window's
/// photo sets, the single-image setup on the viewer's hand-off file, their settings in the
/// window's store.
void InstallPrintSetups(frmBrowserMain& main);

} // namespace browser
