#pragma once

#include <functional>

#include "trailbook/mapwindows/MapWindow.h"
#include "trailbook/window/MapViews.h"

namespace trailbook {

class MarkerCommands;
struct TrailbookState;

/// Which View menu items are checked; "Visible Features" needs a map view.
struct ViewChecks
{
    bool aerial = false;
    bool topo = false;
    bool census = false;
    bool operator==(const ViewChecks&) const = default;
};

/// The map views of the main window: at most one aerial, one topographic and one census
/// window; opening, closing and refreshing them, putting markers on them, and the marker
/// editing that clicks on a map start. The windows themselves are made by the factory.
class MapViewManager : public MapViews
{
public:
    explicit MapViewManager(TrailbookState& state);

    /// The window maker and the marker commands the clicks and the pop-up menu work
    /// through (they and the manager refer to each other, so they meet after both exist).
    /// Until then no window opens.
    void attach(MapWindowFactory& factory, MarkerCommands& markers)
    {
        m_factory = &factory;
        m_markers = &markers;
    }
    /// Told the View menu checks after every open and close.
    void setViewChecksShown(std::function<void(const ViewChecks&)> show) { m_showChecks = std::move(show); }
    /// Run by the Communications menu.
    void setCommPortsCommand(std::function<void()> command) { m_commPorts = std::move(command); }

    MapWindow* aerialView() const { return m_aerial; }
    MapWindow* topoView() const { return m_topo; }

    // MapViews
    void centreOnMarker(const markers::MarkerRecord& marker) override;
    void centreAllOn(const markers::MarkerRecord* marker) override;
    void clearPointsAndReloadCensus() override;
    void redraw() override;
    void plotVisibleMarkers() override;
    void openAerialView() override { openMapView(MapKind::Aerial); }
    void toggleAerialView() override { toggleMapView(MapKind::Aerial); }
    void toggleTopoView() override { toggleMapView(MapKind::Topo); }
    void toggleCensusView() override;
    void refreshViews() override;
    void showCommPorts() override;

    void openMapView(MapKind kind);
    void OpenCensusView();
    /// A view's or the census window's close: forget it.
    void unloaded(MapWindow* view);
    void unloadedCensus();
    /// A window gone without its close (the program ending): forgotten, nothing updated.
    void forget(const MapWindow* view);
    void forgetCensus(const CensusWindow* census);
    void UpdateViewMenuChecks();

    /// Puts every marker strictly inside each open view's corners on that view.
    void VisibleGPSWpts();
    /// The markers near a clicked position: a marker's index (made current), -1 for none,
    /// -7 for New Marker chosen among several, -19 when that choice was cancelled.
    int MarkerEditChk(double latitude, double longitude, const MapWindow* view);

    // What a map view's events start.
    void OnLeftClick(MapWindow& view, double latitude, double longitude);
    void OnRightClick(MapWindow& view, double latitude, double longitude);
    void zoomChanged(MapWindow& view);
    /// After a view's size changed: draw, and with show-all plot and draw again.
    void resized(MapWindow& view);

private:
    void toggleMapView(MapKind kind);
    MapWindow*& slot(MapKind kind) { return kind == MapKind::Aerial ? m_aerial : m_topo; }
    template <typename F> void eachView(F f);
    void redrawWithMarkers(MapWindow& view);
    void navigateCensus(bool withMark);
    void popUpAction(int choice, MapWindow& view, double latitude, double longitude);
    void editAt(MapWindow& view, double latitude, double longitude);
    void deleteAt(MapWindow& view, double latitude, double longitude);
    void centreAt(double latitude, double longitude);
    void showMarkerForm(const QString& caption);

    TrailbookState& m_state;
    MapWindowFactory* m_factory = nullptr;
    MarkerCommands* m_markers = nullptr;
    MapWindow* m_aerial = nullptr;
    MapWindow* m_topo = nullptr;
    CensusWindow* m_census = nullptr;
    std::function<void(const ViewChecks&)> m_showChecks;
    std::function<void()> m_commPorts;
};

} // namespace trailbook
