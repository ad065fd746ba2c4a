/*
 * Keeps at most one aerial map, one topographic map and one census window, in step with the centre
 * and markers in the shared TrailbookState. The factory creates the windows; they are held here as
 * plain pointers, which return to null when a window reports that it has closed or is being
 * destroyed. Clicks on a map are matched against nearby markers and lead to the marker form, a
 * deletion, a new centre or a saved map. Drawing and the pop-up menu can run an event loop in
 * which a view closes, so slots are looked up again after such a wait.
 */
#include "trailbook/mapwindows/MapViewManager.h"

#include "trailbook/census/CensusRequest.h"
#include "trailbook/dialogs/MarkerFormLogic.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/mapwindows/MapViewRules.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/MainWindowView.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/MarkerListBox.h"

namespace trailbook {

namespace {

// popUpMenu hands these back as plain integers through gPopupChoice, so the numbers have to stay
// in step with the menu. Dismissed reaches the default branch of popUpAction and does nothing.
enum PopUpChoice
{
    Dismissed = 0,
    NewMarker = 1,
    EditMarker = 2,
    DeleteMarker = 3,
    CenterMapToCursor = 4,
    SaveMap = 5
};

// MarkerEditChk returns an array index from 0 up, so its other outcomes are negative. They differ
// from its plain -1 for no marker nearby because editAt stops on a cancelled choice but offers a
// new marker on the other negatives.
constexpr int kCancelledChoice = -19;
constexpr int kNewAmongSeveral = -7;

} // namespace

MapViewManager::MapViewManager(TrailbookState& state)
    : m_state(state)
{
}

// Each view is looked up when its turn comes, never from a list taken before: a view's
// drawing waits in a local event loop, where another view may close and be deleted.
template <typename F> void MapViewManager::eachView(F f)
{
    // A closed view's slot is null and skipped. If the topo view closes while the aerial one
    // draws, its slot is read only afterwards, and f is not run for it.
    for (const MapKind kind : {MapKind::Aerial, MapKind::Topo})
        if (MapWindow* view = slot(kind))
            f(*view);
}

// Moves and restyles the views and drops their old points, but asks for no redraw; that is left to
// the caller.
void MapViewManager::centreOnMarker(const markers::MarkerRecord& marker)
{
    eachView([&](MapWindow& view) {
        view.setCenter(marker.Latitude, marker.Longitude);
        view.setMarkerStyle(marker.Shape, marker.Colour);
        view.clearPoints();
    });
}

// Null stands for a centre that is only a position, taken from the state: the views lose their
// points and the census its mark. Neither branch redraws the maps.
void MapViewManager::centreAllOn(const markers::MarkerRecord* marker)
{
    if (!marker) {
        eachView([&](MapWindow& view) {
            view.setCenter(m_state.gCentreLat, m_state.gCentreLon);
            view.clearPoints();
        });
        navigateCensus(false);
        return;
    }
    eachView([&](MapWindow& view) {
        view.setMarkerStyle(marker->Shape, marker->Colour);
        view.setCenter(marker->Latitude, marker->Longitude);
        view.clearPoints();
        view.addPoint(marker->Latitude, marker->Longitude, marker->Name);
    });
    navigateCensus(true);
}

void MapViewManager::navigateCensus(bool withMark)
{
    if (!m_census)
        return;
    // The mark is built from the stored centre, not from the marker given to centreAllOn, so the
    // caller has to store that marker as the centre first.
    m_state.gsCensusMark = withMark
        ? census::BuildCensusMark(m_state.gCentreLat, m_state.gCentreLon, m_state.gsDefaultSymbol, m_state.gsCentreName)
        : QString();
    m_census->navigate();
}

void MapViewManager::clearPointsAndReloadCensus()
{
    eachView([](MapWindow& view) { view.clearPoints(); });
    if (m_census)
        m_census->navigate();
}

void MapViewManager::redraw()
{
    eachView([](MapWindow& view) { view.redraw(); });
}

void MapViewManager::plotVisibleMarkers()
{
    VisibleGPSWpts();
    redraw();
}

void MapViewManager::openMapView(MapKind kind)
{
    // A reference to the slot itself, so the new view is registered as soon as it is created and
    // eachView can reach it. An occupied slot ends the call, which keeps one view per kind.
    MapWindow*& view = slot(kind);
    if (view || !m_factory)
        return;
    view = m_factory->createMapView(kind, *this);
    if (!view)
        return;
    if (m_state.gMarkers.count() == 0) {
        m_markers->parts().view.showCentre(m_state.gsCentreName, m_state.gCentreLat, m_state.gCentreLon);
        view->setCenter(m_state.gCentreLat, m_state.gCentreLon);
        view->clearPoints();
        view->redraw();
    } else {
        m_markers->ListMarkers_DblClick();
    }
    UpdateViewMenuChecks();
}

void MapViewManager::toggleMapView(MapKind kind)
{
    if (MapWindow* view = slot(kind)) {
        view->closeWindow();
        return;
    }
    openMapView(kind);
}

void MapViewManager::OpenCensusView()
{
    if (!m_factory)
        return;
    if (!m_census) {
        m_state.gsCensusMark = m_state.gsCentreName == QLatin1String("NONE")
            ? QString()
            : census::BuildCensusMark(m_state.gCentreLat, m_state.gCentreLon, m_state.gsDefaultSymbol,
                                      m_state.gsCentreName);
        m_census = m_factory->createCensusView(*this);
        if (m_census)
            m_census->navigate();
    } else {
        m_census->showAgain();
    }
    UpdateViewMenuChecks();
}

void MapViewManager::toggleCensusView()
{
    if (m_census)
        m_census->closeWindow();
    else
        OpenCensusView();
}

void MapViewManager::refreshViews()
{
    // openMapView does nothing while the slot is occupied, so reopening depends on closeWindow
    // clearing it through unloaded before returning. Form_TesselCtrl does this in its closeEvent
    // even when a drawing delays the window's own end.
    if (m_aerial) {
        m_aerial->closeWindow();
        openMapView(MapKind::Aerial);
    }
    if (m_topo) {
        m_topo->closeWindow();
        openMapView(MapKind::Topo);
    }
    if (m_census)
        OpenCensusView();
}

void MapViewManager::showCommPorts()
{
    if (m_commPorts)
        m_commPorts();
}

void MapViewManager::unloaded(MapWindow* view)
{
    if (view == m_aerial)
        m_aerial = nullptr;
    if (view == m_topo)
        m_topo = nullptr;
    UpdateViewMenuChecks();
}

void MapViewManager::unloadedCensus()
{
    m_census = nullptr;
    UpdateViewMenuChecks();
}

// Form_TesselCtrl calls this from its destructor, so the pointer is only compared, never followed.
// Unlike unloaded, it leaves the menu checks alone.
void MapViewManager::forget(const MapWindow* view)
{
    if (view == m_aerial)
        m_aerial = nullptr;
    if (view == m_topo)
        m_topo = nullptr;
}

void MapViewManager::forgetCensus(const CensusWindow* census)
{
    if (census == m_census)
        m_census = nullptr;
}

void MapViewManager::UpdateViewMenuChecks()
{
    if (m_showChecks)
        m_showChecks(ViewChecks{m_aerial != nullptr, m_topo != nullptr, m_census != nullptr});
}

void MapViewManager::VisibleGPSWpts()
{
    const std::vector<markers::MarkerRecord>& markers = m_state.gMarkers.records();
    if (markers.empty())
        return;
    eachView([&](MapWindow& view) {
        // Clearing first keeps markers from being added twice. Only those inside the present
        // corners are put back, so a move or zoom makes another pass necessary.
        view.clearPoints();
        const MapCorners corners = view.corners();
        for (const markers::MarkerRecord& m : markers) {
            if (!mapviews::Inside(corners, m.Latitude, m.Longitude))
                continue;
            // The style is a setting of the view, not an argument of addPoint, so it is set anew
            // before each marker's point.
            view.setMarkerStyle(m.Shape, m.Colour);
            view.addPoint(m.Latitude, m.Longitude, m.Name);
        }
    });
}

// Finds the marker meant by a click and loads it into gCurrentMarker and gsOriginalName; negative
// results leave both alone. A single marker in range is taken without asking, while several bring
// up a choice by name. With markers 2 and 5 in range, named Camp and Lake, picking Lake returns 5.
int MapViewManager::MarkerEditChk(double latitude, double longitude, const MapWindow* view)
{
    const double radius = mapviews::ClickRadius(view ? view->zoomPosition() : 2);
    const std::vector<int> near = mapviews::NearMarkers(m_state.gMarkers.records(), latitude, longitude, radius);
    if (near.empty())
        return -1;
    int found = near.front();
    if (near.size() > 1) {
        QStringList names;
        for (const int i : near)
            names << m_state.gMarkers.at(i).Name;
        const std::optional<QString> choice = m_markers->parts().dialogs.multiMarkers(m_markers->parts().window, names);
        // No value means the dialog was cancelled; an empty answer is different and counts as a
        // wish for a new marker.
        if (!choice) {
            m_state.gDialogCancelled = true;
            return kCancelledChoice;
        }
        m_state.gsMultiChoice = *choice;
        if (choice->isEmpty())
            return kNewAmongSeveral;
        // The marker picked is one of those near the click, named as the array names it.
        const auto picked
            = std::find_if(near.begin(), near.end(), [&](int i) { return m_state.gMarkers.at(i).Name == *choice; });
        if (picked == near.end())
            return kNewAmongSeveral;
        found = *picked;
    }
    m_state.gCurrentMarker = m_state.gMarkers.at(found);
    m_state.gsOriginalName = m_state.gCurrentMarker.Name;
    return found;
}

void MapViewManager::showMarkerForm(const QString& caption)
{
    // The form logic lives only for this call, so the dialog must not hold on to it after
    // returning.
    MarkerFormLogic form(*m_markers);
    m_markers->parts().dialogs.markerForm(m_markers->parts().window, caption, form);
}

void MapViewManager::OnLeftClick(MapWindow& view, double latitude, double longitude)
{
    if (!m_markers || m_markers->editsHeld())
        return;
    // Prepared before the search, since the click is for a new marker unless MarkerEditChk finds
    // one and puts it in gCurrentMarker.
    m_markers->NewMarkerRecord(latitude, longitude);
    m_state.gMarkerDialogMode = MarkerEditChk(latitude, longitude, &view);
    if (m_state.gDialogCancelled) {
        // The flag lives in the shared state; left set, it would make the next left click count as
        // cancelled too.
        m_state.gDialogCancelled = false;
        return;
    }
    if (m_state.gMarkerDialogMode < 0)
        m_state.gsOriginalName.clear(); // a new marker gets the duplicate check in full
    showMarkerForm(m_state.gMarkerDialogMode >= 0 ? QStringLiteral("Edit Marker") : QStringLiteral("Add Marker"));
}

void MapViewManager::OnRightClick(MapWindow& view, double latitude, double longitude)
{
    if (!m_markers || m_markers->editsHeld())
        return;
    m_state.gPopupChoice = Dismissed;
    // Read before the menu opens, because the view may be gone afterwards; from then on its
    // address is compared before it is used again.
    const MapKind kind = view.kind();
    const double radius = mapviews::ClickRadius(view.zoomPosition());
    const bool near = !mapviews::NearMarkers(m_state.gMarkers.records(), latitude, longitude, radius).empty();
    m_state.gPopupChoice = m_factory->popUpMenu(near);
    // The menu waits in a loop of its own, where the view may have closed.
    MapWindow* const clicked = slot(kind);
    if (clicked != &view)
        return;
    popUpAction(m_state.gPopupChoice, *clicked, latitude, longitude);
}

void MapViewManager::popUpAction(int choice, MapWindow& view, double latitude, double longitude)
{
    switch (choice) {
    case NewMarker:
        m_markers->NewMarkerRecord(latitude, longitude);
        m_state.gMarkerDialogMode = -1;
        m_state.gsOriginalName.clear();
        showMarkerForm(QStringLiteral("Add Marker"));
        break;
    case EditMarker:
        editAt(view, latitude, longitude);
        break;
    case DeleteMarker:
        deleteAt(view, latitude, longitude);
        break;
    case CenterMapToCursor:
        centreAt(latitude, longitude);
        break;
    case SaveMap:
        view.saveMap();
        break;
    default:
        break;
    }
}

void MapViewManager::editAt(MapWindow& view, double latitude, double longitude)
{
    const int result = MarkerEditChk(latitude, longitude, &view);
    if (result == kCancelledChoice) {
        m_state.gDialogCancelled = false;
        return;
    }
    if (result < 0) {
        m_markers->NewMarkerRecord(latitude, longitude);
        m_state.gMarkerDialogMode = -1;
        m_state.gsOriginalName.clear();
        showMarkerForm(QStringLiteral("Add Marker"));
        return;
    }
    m_state.gsOriginalName = m_state.gCurrentMarker.Name;
    m_state.gMarkerDialogMode = m_state.gCurrentMarker.Index;
    showMarkerForm(QStringLiteral("Edit Marker"));
}

// The marker removed is the one the click found, never another whose list text is alike.
void MapViewManager::deleteAt(MapWindow& view, double latitude, double longitude)
{
    const int result = MarkerEditChk(latitude, longitude, &view);
    // Cancelling, finding nothing and asking for a new marker all come back negative, and each
    // means there is nothing to delete, so the flag only needs clearing.
    m_state.gDialogCancelled = false;
    if (result < 0)
        return;
    m_state.gPendingMarker = m_state.gMarkers.at(result);
    m_markers->DeleteMarker(true);
}

void MapViewManager::centreAt(double latitude, double longitude)
{
    // OpenCensusView takes this name to mean that the centre gets no mark.
    m_state.gsCentreName = QStringLiteral("NONE");
    m_state.gCentreLat = latitude;
    m_state.gCentreLon = longitude;
    m_markers->ClearListSelection();
    m_markers->parts().list.clearCurrent();
    m_state.gCurrentIndex = -21;
    m_markers->parts().view.showCentre(m_state.gsCentreName, latitude, longitude);
    eachView([&](MapWindow& view) {
        view.setCenter(latitude, longitude);
        view.redraw();
    });
    navigateCensus(false);
    // Comes after the views have moved, since VisibleGPSWpts chooses markers by each view's
    // corners.
    if (m_state.gShowAll)
        plotVisibleMarkers();
}

// Draws the view at its new size or zoom, then, when all markers are shown, refills the points
// from the resulting corners and draws again. The refill covers both views, but only the given one
// is redrawn.
void MapViewManager::redrawWithMarkers(MapWindow& view)
{
    // Kept before the first redraw, during which the view may be closed and deleted.
    const MapKind kind = view.kind();
    view.redraw();
    if (!m_state.gShowAll)
        return;
    VisibleGPSWpts();
    // Looked up again after the wait: the view may have closed meanwhile.
    if (slot(kind) == &view)
        view.redraw();
}

void MapViewManager::zoomChanged(MapWindow& view)
{
    redrawWithMarkers(view);
}

void MapViewManager::resized(MapWindow& view)
{
    redrawWithMarkers(view);
}

} // namespace trailbook
