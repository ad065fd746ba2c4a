/*
 * Defines the category object behind lcComponent, which filter rules address as lumora.component.
 */
#include "platform/component/Logging.h"

namespace platform::component {

Q_LOGGING_CATEGORY(lcComponent, "lumora.component")

} // namespace platform::component
