/*
 * Holds the one definition behind the lcSerial declaration in the header.
 */
#include "platform/serial/Logging.h"

namespace platform::serial {

Q_LOGGING_CATEGORY(lcSerial, "lumora.serial")

} // namespace platform::serial
