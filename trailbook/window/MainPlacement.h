#pragma once

#include <QRect>

#include "platform/ui/WindowPlacement.h"

namespace platform {
class SettingsStore;
}

namespace trailbook {

using platform::kTwipsPerPixel;

/// The main window's placement in pixels from the settings ("MainLeft", "MainTop",
/// "MainWidth", "MainHeight" of section "Settings", in twips; 10, 10, 12000, 9000 when
/// absent or not a number).
QRect ReadMainPlacement(const platform::SettingsStore& settings);

/// Stores a placement in pixels as twips.
void WriteMainPlacement(platform::SettingsStore& settings, const QRect& pixels);

} // namespace trailbook
