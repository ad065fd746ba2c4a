/*
 * Defines the category object behind lcHtml, which filter rules address as lumora.html.
 */
#include "platform/html/Logging.h"

namespace platform::html {

Q_LOGGING_CATEGORY(lcHtml, "lumora.html")

} // namespace platform::html
