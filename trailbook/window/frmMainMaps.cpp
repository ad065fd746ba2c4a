// The main window's map views, GPS panel and place-name panel.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QPushButton>

#include "trailbook/gps/CommPortsLogic.h"
#include "trailbook/gps/GpsPanel.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/mapwindows/MdiMapWindows.h"
#include "trailbook/placesearch/PlaceFilterDialogs.h"
#include "trailbook/placesearch/PlaceSearchPanel.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/HostedControls.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/frmMain.h"

namespace trailbook {

// The map views get the window factory by reference, so m_mapWindows keeps it alive. The callbacks
// capture the window itself and look up its members when they run.
void frmMain::attachMaps(MapViewManager& maps)
{
    m_maps = &maps;
    m_mapWindows = std::make_unique<MdiMapWindows>(*m_arrangement, m_services.controls, m_services.state,
                                                   [this](bool editEnabled) { return showMapPopUp(editEnabled); });
    maps.attach(*m_mapWindows, *m_markers);
    maps.setViewChecksShown([this](const ViewChecks& checks) { showViewChecks(checks); });
    // The GPS panel is built later, by buildPanels, so m_gps is tested at each call; until then
    // the command does nothing.
    maps.setCommPortsCommand([this] {
        if (m_gps)
            m_gps->mnuComm_Click();
    });
}

// setChecked() does not emit triggered(), so setting the marks here does not run the toggles
// buildViewMenu connects to the same actions.
void frmMain::showViewChecks(const ViewChecks& checks)
{
    mnuAerialMap->setChecked(checks.aerial);
    mnuTopoMap->setChecked(checks.topo);
    mnuCensusMap->setChecked(checks.census);
    // The census map does not count: the search for visible features takes its corners from the
    // aerial and topographic views alone (see corners in buildPanels).
    CmdGNISVisible->setEnabled(checks.aerial || checks.topo);
}

// Takes over both controls, either of which may be null. Dialogs handed in through the services
// win; the window makes its own only where none was given. Those are declared before the panels in
// the class, so they are destroyed after the panels that were given references to them.
void frmMain::buildPanels(platform::component::ControlPtr markwell, platform::component::ControlPtr placefind)
{
    if (!m_services.placeDialogs)
        m_ownPlaceDialogs = std::make_unique<WidgetPlaceFilterDialogs>();
    if (!m_services.commPorts)
        m_ownCommPorts = std::make_unique<WidgetCommPortsDialog>();
    CommPortsDialog& commPorts = m_services.commPorts ? *m_services.commPorts : *m_ownCommPorts;
    PlaceFilterDialogs& placeDialogs = m_services.placeDialogs ? *m_services.placeDialogs : *m_ownPlaceDialogs;
    // The two panels hide each other through callbacks, so neither needs to know the other's
    // class.
    m_gps
        = std::make_unique<GpsPanel>(GpsPanel::Parts{PanelGps, LabelWayPntStatus, this, [this] { PanelGnis->hide(); }},
                                     *m_markers, std::move(markwell), commPorts);
    // Run at each call rather than once, so it gives the views open at that moment: none, one or
    // two entries, the aerial view first.
    auto corners = [this] {
        std::vector<MapCorners> open;
        if (m_maps)
            for (MapWindow* view : {m_maps->aerialView(), m_maps->topoView()})
                if (view)
                    open.push_back(view->corners());
        return open;
    };
    // Its callback hides the GPS panel and puts the status label back to the text buildMarkerPanel
    // gave it.
    m_places = std::make_unique<PlaceSearchPanel>(PlaceSearchPanel::Parts{PanelGnis, this, CmdGNISVisible,
                                                                          [this] {
                                                                              PanelGps->hide();
                                                                              LabelWayPntStatus->setText(
                                                                                  QStringLiteral("Waiting to connect"));
                                                                          },
                                                                          FrameGnisSearch},
                                                  *m_markers, std::move(placefind), placeDialogs, corners);
    // Needs both panels, as it dereferences m_gps and m_places.
    connectPanelButtons();
}

// Most of these buttons have no member, so they are found by the object names buildMarkerPanel
// gave them. A name that matches no button is passed over in silence: rename one there and its
// button stops working without an error. A second call would connect each button twice.
void frmMain::connectPanelButtons()
{
    auto on = [this](const char* name, auto action) {
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, action);
    };
    GpsPanelLogic& gps = m_gps->logic();
    PlaceSearchLogic& places = m_places->logic();
    on("CmdGetWayPts", [&gps] { gps.CmdGetWayPts_Click(); });
    on("CmdSendWayPts", [&gps] { gps.CmdSendWayPts_Click(); });
    on("CmdTextsrch", [&places] { places.CmdTextsrch_Click(); });
    on("CmdGNISVisible", [&places] { places.CmdGNISVisible_Click(); });
    on("CmdGNISAdvanced", [&places] { places.CmdGNISAdvanced_Click(); });
}

// The two buttons work as a pair: the one whose frame is open is disabled, the other enabled.
// PanelGps is not shown here, only the frame with its buttons.
void frmMain::CmdGPS_Click()
{
    PanelGnis->hide();
    FrameGnisSearch->hide();
    // isVisible() is also false while the main window itself is hidden; the block then runs at
    // each call, with the same outcome.
    if (!FrameGpsWaypoints->isVisible()) {
        FrameGpsWaypoints->show();
        CmdGNIS->setEnabled(true);
        CmdGPS->setEnabled(false);
    }
}

void frmMain::CmdGNIS_Click()
{
    PanelGps->hide();
    FrameGpsWaypoints->hide();
    if (!FrameGnisSearch->isVisible()) {
        FrameGnisSearch->show();
        CmdGNIS->setEnabled(false);
        CmdGPS->setEnabled(true);
        // Told only when the frame appears, not at each call; m_places is null until the load has
        // built the panels.
        if (m_places)
            m_places->logic().frameShown();
    }
}

} // namespace trailbook
