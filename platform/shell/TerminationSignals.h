#pragma once

class QWidget;

namespace platform {

/// Closes the window when the process receives SIGTERM, SIGINT or SIGHUP (a logout, a
/// kill from a test), so that its normal close handling, saving settings included, runs
/// on the window thread instead of the process dying mid-write.
void CloseOnTerminationSignal(QWidget* window);

} // namespace platform
