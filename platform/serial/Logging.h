#pragma once

#include <QLoggingCategory>

namespace platform::serial {

/// "lumora.serial": serial ports that would not open. Failures reported to the caller as an empty or false
/// result are logged here at debug level with their reason.
Q_DECLARE_LOGGING_CATEGORY(lcSerial)

} // namespace platform::serial
