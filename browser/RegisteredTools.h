#pragma once

namespace browser {

class frmBrowserMain;
class ToolDispatch;

/// Registers the windows the main window opens with the dispatch point, once at start-up.
void RegisterTools(frmBrowserMain& mainWindow, ToolDispatch& dispatch);

} // namespace browser
