#pragma once

#include <QLoggingCategory>

namespace platform::html {

/// "lumora.html": pages the reader could not read, logged at debug level with the reason.
Q_DECLARE_LOGGING_CATEGORY(lcHtml)

} // namespace platform::html
