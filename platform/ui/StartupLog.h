#pragma once

#include <QLoggingCategory>

class QWidget;

namespace platform {

/// Start-up as a program goes through it, logged under "lumora.startup" (off unless
/// QT_LOGGING_RULES asks, and then nothing is watched or timed).
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

/// Logs a step of start-up with the milliseconds since the process started.
void LogStartupStep(const char* step);

/// Logs "first paint <ns>" once the window's first paint is done, ns being the monotonic
/// clock's reading then, so that a program that started this one can tell how long it took
/// against its own reading of the same clock.
void LogFirstPaint(QWidget* window);

} // namespace platform
