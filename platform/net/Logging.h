#pragma once

#include <QLoggingCategory>

namespace platform::net {

/// "lumora.net": HTTP fetches that failed. Failures reported to the caller as an empty or false
/// result are logged here at debug level with their reason.
Q_DECLARE_LOGGING_CATEGORY(lcNet)

} // namespace platform::net
