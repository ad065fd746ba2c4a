/*
 * Defines the one lcImaging category object that the header declares.
 */
#include "platform/imaging/Logging.h"

namespace platform::imaging {

Q_LOGGING_CATEGORY(lcImaging, "lumora.imaging")

} // namespace platform::imaging
