/*
 * Translates the zoom check marks and the toolbar's zoom steps into settings of the image view.
 */
#include "viewer/window/ZoomMenu.h"

#include "platform/imaging/ImageView.h"

namespace viewer {

using platform::imaging::ImageView;

ZoomChecks DefaultZoomChecks()
{
    return OnlyChecked(kZoomFitItem);
}

// An item outside the table leaves all marks off.
ZoomChecks OnlyChecked(int item)
{
    ZoomChecks checks{};
    if (item >= 0 && item < int(checks.size()))
        checks[item] = true;
    return checks;
}

void ApplyZoom(const ZoomChecks& checks, ImageView& view)
{
    for (size_t i = 0; i < kZoomItems.size(); ++i)
        if (checks[i] && kZoomItems[i].factor > 0)
            view.setZoomFactor(kZoomItems[i].factor);
    if (checks[kZoomFitItem])
        view.setPaintSizeMode(ImageView::Fit);
}

void ZoomStep(ImageView& view, int percent)
{
    view.setScrollEnabled(true);
    view.setPaintSizeMode(ImageView::Zoom);
    // The step is added to the factor, not multiplied: 100 with -10 gives 90.
    view.setZoomFactor(float(view.zoomFactor()) + float(percent));
}

} // namespace viewer
