#pragma once

#include "viewer/window/ZoomMenu.h"

namespace platform {
class SettingsStore;
}

namespace viewer {

/// Section "ImageDisplay": the viewer's placement in twips, the View menu's zoom check
/// marks and the image control's paint size mode.
struct ImageDisplaySettings
{
    int top = 0;
    int left = 105;
    int height = 8500;
    int width = 9300;
    ZoomChecks zoom = DefaultZoomChecks();
    int paintSizeMode = 3;
};

/// Reads the section; a value that is not a number or a truth value reads as its default.
ImageDisplaySettings LoadImageDisplaySettings(const platform::SettingsStore& store);
/// Writes the twelve keys in their order.
void SaveImageDisplaySettings(platform::SettingsStore& store, const ImageDisplaySettings& settings);

} // namespace viewer
