#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace platform {

/// Twips per pixel of stored window positions.
constexpr int kTwipsPerPixel = 15;

/// Fits a window (outer rectangle, pixels) on a screen: when its bottom lies below the
/// screen's, it moves to the top and takes the screen height less 30 pixels; then, when
/// its right edge lies beyond the screen's, it moves to the left edge and takes the
/// screen width. Both tests are strict; a negative Left or Top is left as it is.
QRect FitToScreen(QRect window, QSize screen);

/// A stored window position or size in the system's number format, or in the plain C form;
/// def when the text is empty or no number.
double PlacementValue(const QString& text, double def);
/// A window position or size as stored: the system's number format, no group separators.
QString PlacementText(double twips);

/// Brings a single-instance window that is still open to the front; false when window is
/// null (never opened, or closed and deleted), so the caller opens a new one.
bool RaiseExisting(QWidget* window);

} // namespace platform
