#pragma once

#include <QLoggingCategory>

namespace platform::component {

/// "lumora.component": the component registry and control libraries. Failures reported to the caller as an empty or
/// false result are logged here at debug level with their reason.
Q_DECLARE_LOGGING_CATEGORY(lcComponent)

} // namespace platform::component
