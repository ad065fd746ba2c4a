/*
 * Creates the map windows and places them in the MDI area, handing each the manager it reports to.
 * This class keeps no pointer to a window after returning it.
 */
#include "trailbook/mapwindows/MdiMapWindows.h"

#include <QLoggingCategory>

#include "trailbook/census/FormTigerMap.h"
#include "trailbook/mapwindows/Form_TesselCtrl.h"
#include "trailbook/window/HostedControls.h"
#include "trailbook/window/MdiArrangement.h"

Q_LOGGING_CATEGORY(lcTrailbookMaps, "trailbook.maps")

namespace trailbook {

MdiMapWindows::MdiMapWindows(MdiArrangement& area, HostedControls* controls, TrailbookState& state, PopUp popUp)
    : m_area(area)
    , m_controls(controls)
    , m_state(state)
    , m_popUp(std::move(popUp))
{
}

void MdiMapWindows::add(QWidget* window)
{
    m_area.addWindow(window);
}

MapWindow* MdiMapWindows::createMapView(MapKind kind, MapViewManager& manager)
{
    platform::component::ControlPtr tessel;
    // Without hosted controls the view is still made, with an empty control pointer.
    if (m_controls) {
        tessel = m_controls->create(HostedControls::kTessel,
                                    {{QStringLiteral("Map_Zoom"), 1},
                                     {QStringLiteral("Map_Style"), 0},
                                     {QStringLiteral("Marker_Shape"), 2},
                                     {QStringLiteral("Marker_Color"), 255}});
        // A control that cannot be created is logged and the window opens anyway, so the caller
        // still gets a view.
        if (!tessel)
            qCWarning(lcTrailbookMaps) << "map control:" << m_controls->lastError();
    }
    // The control's ownership moves into the view here, so tessel must not be used afterwards.
    auto* view = new Form_TesselCtrl(kind, std::move(tessel), manager);
    add(view);
    return view;
}

CensusWindow* MdiMapWindows::createCensusView(MapViewManager& manager)
{
    auto* census = new FormTigerMap(m_state, manager);
    add(census);
    return census;
}

} // namespace trailbook
