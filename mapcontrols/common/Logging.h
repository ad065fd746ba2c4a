#pragma once

#include <QLoggingCategory>

namespace mapcontrols {

/// "lumora.controls": what the control skeleton swallows so that one host's fault does
/// not stop the others (a throwing sink, for one). Logged at debug level.
Q_DECLARE_LOGGING_CATEGORY(lcControls)

} // namespace mapcontrols
