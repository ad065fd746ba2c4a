#pragma once

#include <QLoggingCategory>

namespace platform {

/// "lumora.settings": settings files that could not be read or written. Failures reported to the caller as an empty or
/// false result are logged here at debug level with their reason.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)

} // namespace platform
