#pragma once

#include <QLoggingCategory>

namespace browser::commands {

/// "lumora.commands": main-window commands whose failures are reported to the user or
/// swallowed on purpose (a folder that could not be synced, a hand-off that did not start).
Q_DECLARE_LOGGING_CATEGORY(lcCommands)

} // namespace browser::commands
