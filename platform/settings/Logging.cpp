/*
 * Defines the logging category under which settings failures are reported.
 */
#include "platform/settings/Logging.h"

namespace platform {

Q_LOGGING_CATEGORY(lcSettings, "lumora.settings")

} // namespace platform
