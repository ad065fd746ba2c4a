/*
 * Holds the one definition behind the lcNet declaration in the header.
 */
#include "platform/net/Logging.h"

namespace platform::net {

Q_LOGGING_CATEGORY(lcNet, "lumora.net")

} // namespace platform::net
