#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

#include "mapcontrols/tessel/MapComposer.h"
#include "mapcontrols/tessel/MapGeometry.h"
#include "mapcontrols/tessel/MapPoint.h"
#include "mapcontrols/tessel/TileSource.h"

namespace mapcontrols::tessel {

class SaveFileQuestions;

/// Dispatch identifiers of the map control's members and events.
namespace dispid {
inline constexpr int Map_Zoom = 1;
inline constexpr int Map_Style = 2;
inline constexpr int Marker_Shape = 3;
inline constexpr int Marker_Color = 4;
inline constexpr int LowLeft_Latitude = 5;
inline constexpr int LowLeft_Longitude = 6;
inline constexpr int UpRight_Latitude = 7;
inline constexpr int UpRight_Longitude = 8;
inline constexpr int AddPoint = 100;
inline constexpr int SetCenter = 101;
inline constexpr int DrawMap = 102;
inline constexpr int SaveToFile = 103;
inline constexpr int ClearPoints = -554;
inline constexpr int OnLeftClick = 200;
inline constexpr int MapResult = 201;
inline constexpr int OnRightClick = 202;
} // namespace dispid

/// What the map tells its host. Every notice arrives synchronously inside the call that causes it.
class MapEvents
{
public:
    virtual ~MapEvents() = default;
    virtual void OnLeftClick(double latitude, double longitude) { }
    virtual void MapResult(int result) { }
    virtual void OnRightClick(double latitude, double longitude) { }
    /// A property changed on its own (only the four corners do, after every drawing).
    virtual void propertyChanged(int dispid) { }
};

/// The control's rectangle in its container, as the container last set it.
struct PositionRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PositionRect&) const = default;
};

/// Keeps each side between 200 and 2000 pixels and a multiple of 4; true when it changed.
bool SnapPositionRect(PositionRect& rect);

/// What one drawing needs, copied from the engine on the window's thread, so that the
/// drawing's job shares nothing with the engine while it fetches.
struct DrawOrder
{
    MapPoints points;
    MapRequest request;
    QImage creditMark;
    std::shared_ptr<TileSource> tiles;
};

/// The map control's engine, free of any window: properties with their rules, the points,
/// drawing, corners, clicks and export. The control's window wraps it.
class MapEngine
{
public:
    explicit MapEngine(std::shared_ptr<TileSource> tiles = {});

    void setEvents(MapEvents* events) { m_events = events; }
    void setTileSource(std::shared_ptr<TileSource> tiles) { m_tiles = std::move(tiles); }
    /// Where the tile service's base comes from; by default the per-user setting.
    void setServiceBaseProvider(std::function<QString()> provider) { m_serviceBase = std::move(provider); }

    int mapZoom() const { return m_zoom; }
    void setMapZoom(int zoom);
    int mapStyle() const { return m_style; }
    void setMapStyle(int style);
    int markerShape() const { return m_markerShape; }
    void setMarkerShape(int shape);
    quint32 markerColor() const { return m_markerColor; }
    void setMarkerColor(quint32 color) { m_markerColor = color; }

    double lowLeftLatitude() const { return m_corners.lowLeftLatitude; }
    double lowLeftLongitude() const { return m_corners.lowLeftLongitude; }
    double upRightLatitude() const { return m_corners.upRightLatitude; }
    double upRightLongitude() const { return m_corners.upRightLongitude; }

    void AddPoint(double latitude, double longitude, const QString& name);
    void SetCenter(double latitude, double longitude);
    /// Composes the map on the caller's thread; MapResult has fired when it returns.
    void DrawMap();
    /// DrawMap in three steps, for a window that fetches off its thread: beginDraw takes the
    /// view's size and everything the drawing needs; composeMap (any thread) fetches and
    /// composes; finishDraw keeps the outcome (a null map fails the drawing), sets the corners
    /// and fires MapResult. A drawing that never finishes leaves the last picture as it was.
    DrawOrder beginDraw();
    static std::optional<ComposedMap> composeMap(const DrawOrder& order, const CancelCheck& cancelled = {});
    void finishDraw(std::optional<ComposedMap> map);
    /// Asks for a file name and writes the last picture as a JPEG; nothing without a picture.
    void SaveToFile(SaveFileQuestions& questions);
    void ClearPoints();

    /// The container sets the control's rectangle; the rectangle is snapped to the size rules.
    /// True when snapping changed it (the container must be told the new rectangle).
    bool setPositionRect(const PositionRect& rect);
    PositionRect positionRect() const { return m_position; }
    /// Snaps the stored rectangle again (each drawing of the control starts with this).
    bool snapPosition();

    /// Mouse buttons pressed at a client position.
    void leftButtonDown(int x, int y);
    void rightButtonDown(int x, int y);

    const QImage& picture() const { return m_picture; }
    const MapPoints& points() const { return m_points; }
    int pointCapacity() const { return m_capacity; }
    int viewWidth() const { return m_viewWidth; }
    int viewHeight() const { return m_viewHeight; }
    double centreLatitude() const { return m_centreLatitude; }
    double centreLongitude() const { return m_centreLongitude; }

private:
    void updateCorners();
    void click(int x, int y, bool left);

    std::shared_ptr<TileSource> m_tiles;
    std::function<QString()> m_serviceBase;
    MapEvents* m_events = nullptr;

    int m_zoom = 1;
    int m_style = 0;
    int m_markerShape = 1;
    quint32 m_markerColor = 0x00FF8080;
    MapPoints m_points;
    int m_capacity = 0;
    double m_centreLatitude = 0;
    double m_centreLongitude = 0;
    int m_viewWidth = 200;
    int m_viewHeight = 200;
    int m_drawnZoom = 1; // of the last drawing begun
    int m_drawnWidth = 200;
    int m_drawnHeight = 200;
    PositionRect m_position;
    ViewPlacement m_view;
    MapCorners m_corners;
    QImage m_picture;
};

} // namespace mapcontrols::tessel
