#pragma once

#include <array>

namespace platform::imaging {
class ImageView;
}

namespace viewer {

/// The zoom items of the View menu, in menu order: "Zoom Fit to Window" first, then the
/// six factors.
struct ZoomItem
{
    const char* name; ///< the menu item's name, also its settings key before ".Checked"
    const char* caption;
    int factor; ///< per cent; 0 for "Zoom Fit to Window"
};
inline constexpr std::array<ZoomItem, 7> kZoomItems = {{
    {"mnuZoomOut", "Zoom Fit to Window", 0},
    {"mnuZoom25", "Zoom 25%", 25},
    {"mnuZoom50", "Zoom 50%", 50},
    {"mnuZoom100", "Zoom 100%", 100},
    {"mnuZoom150", "Zoom 150%", 150},
    {"mnuZoom200", "Zoom 200%", 200},
    {"mnuZoom300", "Zoom 300%", 300},
}};
inline constexpr int kZoomFitItem = 0;

/// The check marks of the seven items, in kZoomItems order.
using ZoomChecks = std::array<bool, 7>;
/// A first run: "Zoom Fit to Window" checked, no factor.
ZoomChecks DefaultZoomChecks();
/// Only the given item checked.
ZoomChecks OnlyChecked(int item);

/// Gives the view what the checked items ask: every checked factor in turn (the last of
/// them stays), then fitting when "Zoom Fit to Window" is checked. Nothing checked changes
/// nothing.
void ApplyZoom(const ZoomChecks& checks, platform::imaging::ImageView& view);

/// The toolbar's zoom step: scrolling on, zoom mode, the factor moved by percent. The
/// caller clears the check marks.
void ZoomStep(platform::imaging::ImageView& view, int percent);

} // namespace viewer
