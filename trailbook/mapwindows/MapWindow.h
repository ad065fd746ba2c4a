#pragma once

#include <QString>

namespace trailbook {

/// The corners of a view's last drawing.
struct MapCorners
{
    double lowLeftLatitude = 0;
    double lowLeftLongitude = 0;
    double upRightLatitude = 0;
    double upRightLongitude = 0;
};

/// The two map kinds, told apart by the window's tag.
enum class MapKind
{
    Aerial, ///< tag "Aerial", caption "Aerial View"
    Topo    ///< tag "Topo", caption "Topographic View"
};

/// One open aerial or topographic view as the view management drives it: the map-tile
/// control's members, the zoom slider's position and the window's own close.
class MapWindow
{
public:
    virtual ~MapWindow() = default;

    virtual MapKind kind() const = 0;
    /// The zoom slider's position, 0..3.
    virtual int zoomPosition() const = 0;

    virtual void setCenter(double latitude, double longitude) = 0;
    virtual void clearPoints() = 0;
    virtual void addPoint(double latitude, double longitude, const QString& name) = 0;
    virtual void setMarkerStyle(int shape, int colour) = 0;
    /// Hourglass and " - Working" in the caption while the map control draws; returns
    /// when the map is composed.
    virtual void redraw() = 0;
    virtual MapCorners corners() = 0;
    /// The control's own Save Map.
    virtual void saveMap() = 0;
    /// Closes the window through its Close button's path.
    virtual void closeWindow() = 0;
};

/// The census map window as the view management drives it.
class CensusWindow
{
public:
    virtual ~CensusWindow() = default;
    /// Loads the census map of the current centre, span and mark.
    virtual void navigate() = 0;
    /// Shows the window again (the View menu's refresh) without reloading it.
    virtual void showAgain() = 0;
    virtual void closeWindow() = 0;
};

class MapViewManager;

/// Makes the map windows: MDI children of the main window in the program, recording
/// fakes in tests. A window tells the manager when it closes.
class MapWindowFactory
{
public:
    virtual ~MapWindowFactory() = default;
    virtual MapWindow* createMapView(MapKind kind, MapViewManager& manager) = 0;
    virtual CensusWindow* createCensusView(MapViewManager& manager) = 0;
    /// The map pop-up menu at the mouse, "Edit Marker" and "Delete Marker" enabled or
    /// not; the chosen item's number 1..5, 0 when dismissed.
    virtual int popUpMenu(bool editEnabled) = 0;
};

} // namespace trailbook
