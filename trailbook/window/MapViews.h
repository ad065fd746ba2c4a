#pragma once

#include "markers/MarkerRecord.h"

namespace trailbook {

/// What the marker commands ask of the open map views (aerial, topographic, census).
/// The map windows implement it; until they are open, or when none exist, every call
/// does nothing.
class MapViews
{
public:
    virtual ~MapViews() = default;

    /// Centre each open aerial and topographic view on the marker, with its shape and
    /// colour, points cleared; nothing drawn yet.
    virtual void centreOnMarker(const markers::MarkerRecord& marker) { }
    /// Centre every view on the marker, plot it and re-navigate the census map; with no
    /// marker, on the current centre without a plotted point.
    virtual void centreAllOn(const markers::MarkerRecord* marker) { }
    /// Clear the plotted points; re-load the census map for the current centre.
    virtual void clearPointsAndReloadCensus() { }
    /// Redraw each open aerial and topographic view.
    virtual void redraw() { }
    /// Plot every marker inside each open view, then redraw those views.
    virtual void plotVisibleMarkers() { }

    // The View menu and the load.
    virtual void openAerialView() { }
    virtual void toggleAerialView() { }
    virtual void toggleTopoView() { }
    virtual void toggleCensusView() { }
    virtual void refreshViews() { }
    /// The Communications menu: the port selection of the GPS link.
    virtual void showCommPorts() { }
};

} // namespace trailbook
