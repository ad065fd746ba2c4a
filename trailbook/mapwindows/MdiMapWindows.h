#pragma once

#include <functional>

#include "trailbook/mapwindows/MapWindow.h"

class QWidget;

namespace trailbook {

class HostedControls;
class MdiArrangement;
struct TrailbookState;

/// Makes the map windows as children of the main window's MDI area: each view hosts a
/// new map-tile control created by its program identifier.
class MdiMapWindows : public MapWindowFactory
{
public:
    using PopUp = std::function<int(bool editEnabled)>;

    MdiMapWindows(MdiArrangement& area, HostedControls* controls, TrailbookState& state, PopUp popUp);

    MapWindow* createMapView(MapKind kind, MapViewManager& manager) override;
    CensusWindow* createCensusView(MapViewManager& manager) override;
    int popUpMenu(bool editEnabled) override { return m_popUp ? m_popUp(editEnabled) : 0; }

private:
    void add(QWidget* window);

    MdiArrangement& m_area;
    HostedControls* m_controls;
    TrailbookState& m_state;
    PopUp m_popUp;
};

} // namespace trailbook
