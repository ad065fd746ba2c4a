/*
 * Defines the category object that the header declares for callers.
 */
#include "mapcontrols/common/Logging.h"

namespace mapcontrols {

Q_LOGGING_CATEGORY(lcControls, "lumora.controls")

} // namespace mapcontrols
