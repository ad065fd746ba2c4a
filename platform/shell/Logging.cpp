/*
 * Defines the logging category that the shell code's debug messages use.
 */
#include "platform/shell/Logging.h"

namespace platform {

Q_LOGGING_CATEGORY(lcShell, "lumora.shell")

} // namespace platform
