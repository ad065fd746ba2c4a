#pragma once

#include <QStringList>
#include <vector>

class QWidget;

namespace platform::media {

/// The capture devices' own set-up dialogs. Each returns false when cancelled and then
/// leaves its arguments as they were.

/// Picture size and frame rate.
bool ChooseCaptureFormat(QWidget* parent, int& width, int& height, int& fps);
/// One of the device's input lines.
bool ChooseInputLine(QWidget* parent, const QStringList& lines, int& line);

/// One number a set-up dialog offers, with its range.
struct NumberSetting
{
    const char* label;
    int minimum;
    int maximum;
    int* value;
};
/// A dialog of numbers (an encoder's page, the processing filters).
bool ChooseNumbers(QWidget* parent, const QString& title, const std::vector<NumberSetting>& settings);

} // namespace platform::media
