/*
 * Defines the one logging category that the command code shares.
 */
#include "browser/commands/Logging.h"

namespace browser::commands {

Q_LOGGING_CATEGORY(lcCommands, "lumora.commands")

} // namespace browser::commands
