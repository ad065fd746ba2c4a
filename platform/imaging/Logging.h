#pragma once

#include <QLoggingCategory>

namespace platform::imaging {

/// "lumora.imaging": the imaging layer: files it cannot read or write, metadata exiv2 refused. Failures reported to the
/// caller as an empty or false result are logged here at debug level with their reason.
Q_DECLARE_LOGGING_CATEGORY(lcImaging)

} // namespace platform::imaging
