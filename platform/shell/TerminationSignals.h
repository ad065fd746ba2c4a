#pragma once

class QWidget;

namespace platform {

/// Closes the window when the process receives SIGTERM, SIGINT or SIGHUP (a logout, a
/// kill from a test), so that its normal close handling, saving settings included, runs
/// on the window thread instead of the process dying mid-write. Whatever holds the window
/// thread in a loop of its own at that moment (a pop-up menu, a modal dialog or message box,
/// whatever its owner) is dismissed first, and the window closes once those loops have
/// returned to the code that opened them: nothing that code still stands on is destroyed
/// under it.
void CloseOnTerminationSignal(QWidget* window);

} // namespace platform
