#pragma once

#include <QStringList>

class QWidget;

namespace platform::media {

/// The capture devices' own set-up dialogs. Each returns false when cancelled and then
/// leaves its arguments as they were.

/// Picture size and frame rate.
bool chooseCaptureFormat(QWidget* parent, int& width, int& height, int& fps);
/// One of the device's input lines.
bool chooseInputLine(QWidget* parent, const QStringList& lines, int& line);

} // namespace platform::media
