/*
 * Holds the map's settings, points and last picture, and turns host calls into drawings, corner
 * values and click events. A drawing passes through beginDraw, which copies the state it needs
 * into an order, then composeMap, which works from that order alone, then finishDraw, which stores
 * the outcome and notifies the host. Clicks and corners are worked out from the view that
 * finishDraw stored, so they depend on a finished drawing.
 */
#include "mapcontrols/tessel/MapEngine.h"

#include <cmath>

#include "mapcontrols/common/AnsiText.h"
#include "mapcontrols/tessel/HttpTileSource.h"
#include "mapcontrols/tessel/MapExport.h"
#include "mapcontrols/tessel/Markers.h"
#include "mapcontrols/tessel/TileService.h"

namespace mapcontrols::tessel {
namespace {

constexpr int kMinSide = 200;
constexpr int kMaxSide = 2000;

// Moves the high side and keeps the low one: 150 becomes 200, 201 becomes 204, 2500 becomes 2000.
// The upper limit is itself a multiple of 4, so rounding up cannot pass it.
bool snapSide(int low, int& high)
{
    const int size = high - low;
    int snapped = size;
    if (size < kMinSide)
        snapped = kMinSide;
    else if (size > kMaxSide)
        snapped = kMaxSide;
    else if (size % 4 != 0)
        snapped = (size + 3) / 4 * 4;
    if (snapped == size)
        return false;
    high = low + snapped;
    return true;
}

} // namespace

bool SnapPositionRect(PositionRect& rect)
{
    // Both sides are snapped before the results are joined; calling snapSide inside the || would
    // skip the height whenever the width changed.
    const bool width = snapSide(rect.left, rect.right);
    const bool height = snapSide(rect.top, rect.bottom);
    return width || height;
}

MapEngine::MapEngine(std::shared_ptr<TileSource> tiles)
    : m_tiles(tiles ? std::move(tiles) : std::make_shared<HttpTileSource>())
    , m_serviceBase(TileServiceBase)
{
}

void MapEngine::setMapZoom(int zoom)
{
    // Style 1 has no zoom 0 and falls back to 1 for a value out of range, while style 0 keeps the
    // previous zoom.
    if (m_style == 1)
        m_zoom = (zoom >= 1 && zoom <= 3) ? zoom : 1;
    else if (zoom >= 0 && zoom <= 3)
        m_zoom = zoom;
}

void MapEngine::setMapStyle(int style)
{
    if (style != 0 && style != 1)
        return;
    m_style = style;
    if (style == 1 && m_zoom == 0)
        m_zoom = 1;
}

void MapEngine::setMarkerShape(int shape)
{
    if (shape >= 0 && shape <= 5)
        m_markerShape = shape;
}

void MapEngine::AddPoint(double latitude, double longitude, const QString& name)
{
    // The capacity grows in tens and before the point is checked, so the first call raises it from
    // 0 to 10 even when its point is dropped.
    if (m_points.size() == static_cast<size_t>(m_capacity)) {
        m_capacity += 10;
        m_points.reserve(static_cast<size_t>(m_capacity));
    }
    // Zero stands for "no position" at hosts; such points are dropped, as are undefined ones.
    if (latitude == 0 || longitude == 0 || std::isnan(latitude) || std::isnan(longitude))
        return;
    MapPoint point;
    point.latitude = latitude;
    point.longitude = longitude;
    const QByteArray ansi = mapcontrols::ansi::FromUnicode(name);
    // A longer name leaves the point unnamed: its marker is still drawn, its label is not.
    if (ansi.size() <= 255)
        point.name = mapcontrols::ansi::ToUnicode(ansi);
    // Loaded now, so a later change of shape or colour leaves the points already added as they
    // are.
    point.marker = LoadMarkerBitmap(m_markerShape, m_markerColor);
    m_points.push_back(std::move(point));
}

void MapEngine::SetCenter(double latitude, double longitude)
{
    m_centreLatitude = latitude;
    m_centreLongitude = longitude;
}

void MapEngine::ClearPoints()
{
    m_points.clear();
    m_points.shrink_to_fit();
    m_capacity = 0;
}

void MapEngine::DrawMap()
{
    DrawOrder order = beginDraw();
    finishDraw(composeMap(order));
}

DrawOrder MapEngine::beginDraw()
{
    // Read without snapping; a rectangle not yet set gives 0 x 0, which BuildMapBitmap refuses.
    m_viewWidth = m_position.right - m_position.left;
    m_viewHeight = m_position.bottom - m_position.top;

    // The outcome belongs to the view as it was asked for, whatever the host changes while
    // the tiles come.
    m_drawnZoom = m_zoom;
    m_drawnWidth = m_viewWidth;
    m_drawnHeight = m_viewHeight;

    DrawOrder order;
    order.points = m_points;
    MapRequest& request = order.request;
    request.centreLatitude = m_centreLatitude;
    request.centreLongitude = m_centreLongitude;
    request.viewWidth = m_viewWidth;
    request.viewHeight = m_viewHeight;
    request.tileIndex = GetTileIndex(m_style, m_zoom);
    request.serviceBase = m_serviceBase ? m_serviceBase() : QString();
    order.creditMark = CreditMarkBitmap();
    order.tiles = m_tiles;
    return order;
}

std::optional<ComposedMap> MapEngine::composeMap(const DrawOrder& order, const CancelCheck& cancelled)
{
    return BuildMapBitmap(order.points, order.request, order.creditMark, *order.tiles, cancelled);
}

void MapEngine::finishDraw(std::optional<ComposedMap> map)
{
    // Cleared first, so a failed drawing leaves no picture, default corners and a map that ignores
    // clicks.
    m_picture = QImage();
    m_view = ViewPlacement();
    if (map) {
        m_picture = std::move(map->picture);
        m_view.originNorthing = map->originNorthing;
        m_view.originEasting = map->originEasting;
        m_view.zone = map->zone;
        m_view.southern = map->southern;
    }
    m_view.width = m_drawnWidth;
    m_view.height = m_drawnHeight;
    // Done before MapResult, so a host reading the corners in that notice gets the new ones.
    updateCorners();
    if (m_events)
        m_events->MapResult(m_picture.isNull() ? 0 : 1);
}

void MapEngine::updateCorners()
{
    m_corners = m_picture.isNull() ? MapCorners() : ComputeCorners(m_view, MetresPerPixelOfZoom(m_drawnZoom));
    if (!m_events)
        return;
    for (int id :
         {dispid::LowLeft_Longitude, dispid::LowLeft_Latitude, dispid::UpRight_Longitude, dispid::UpRight_Latitude})
        m_events->propertyChanged(id);
}

void MapEngine::SaveToFile(SaveFileQuestions& questions)
{
    SaveMapJpeg(m_picture, questions);
}

bool MapEngine::setPositionRect(const PositionRect& rect)
{
    m_position = rect;
    return snapPosition();
}

bool MapEngine::snapPosition()
{
    const bool changed = SnapPositionRect(m_position);
    // Refreshed even when nothing was snapped, since setPositionRect may have stored a new size.
    m_viewWidth = m_position.right - m_position.left;
    m_viewHeight = m_position.bottom - m_position.top;
    return changed;
}

void MapEngine::leftButtonDown(int x, int y)
{
    click(x == 0 ? 1 : x, y == 0 ? 1 : y, true);
}

void MapEngine::rightButtonDown(int x, int y)
{
    click(x, y, false);
}

void MapEngine::click(int x, int y, bool left)
{
    if (m_picture.isNull())
        return;
    // The zoom of the moment counts, not the one the picture was drawn with.
    const LatLon p = PixelToLatLon(m_view, x, y, MetresPerPixelOfZoom(m_zoom));
    // A zero in either coordinate counts as no position, as in AddPoint, and raises no event.
    if (p.latitude == 0 || p.longitude == 0 || !m_events)
        return;
    if (left)
        m_events->OnLeftClick(p.latitude, p.longitude);
    else
        m_events->OnRightClick(p.latitude, p.longitude);
}

} // namespace mapcontrols::tessel
