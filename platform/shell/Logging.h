#pragma once

#include <QLoggingCategory>

namespace platform {

/// "lumora.shell": hand-offs to the desktop that did not start. Failures reported to the caller as an empty or false
/// result are logged here at debug level with their reason.
Q_DECLARE_LOGGING_CATEGORY(lcShell)

} // namespace platform
