#pragma once

namespace browser {

class frmBrowserMain;
class ToolDispatch;

/// Fills the dispatch point with every tool and window the main window can open. This
/// is the one list of them: a new tool adds its line in RegisteredTools.cpp, and the
/// main window runs the list once at start-up; the tools open over `mainWindow`.
void RegisterTools(ToolDispatch& dispatch, frmBrowserMain& mainWindow);

} // namespace browser
