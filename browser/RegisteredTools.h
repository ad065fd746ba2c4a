#pragma once

class QWidget;

namespace browser {

class ToolDispatch;

/// Fills the dispatch point with every tool and window the main window can open. This
/// is the one list of them: a new tool adds its line in RegisteredTools.cpp, and the
/// main window runs the list once at start-up. `owner` is the window the tools open over.
void RegisterTools(ToolDispatch& dispatch, QWidget* owner);

} // namespace browser
