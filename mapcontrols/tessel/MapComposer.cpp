/*
 * Turns a list of points and a view request into one picture: it settles the centre, lays a grid
 * of map tiles around it, pastes the fetched tiles into a mosaic, draws the points over them and
 * cuts out the view. BuildMapBitmap runs these steps in order, and the first one that fails ends
 * it with nullopt. No state survives a call.
 */
#include "mapcontrols/tessel/MapComposer.h"

#include <QPainter>
#include <cmath>

#include "mapcontrols/tessel/MapDrawing.h"

namespace mapcontrols::tessel {
namespace {

bool inRange(double latitude, double longitude)
{
    // Both ends are included, and NaN fails every comparison, so an undefined coordinate counts as
    // out of range.
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

} // namespace

bool CheckCoordinates(double latitude, double longitude, const MapPoints& points)
{
    if (!inRange(latitude, longitude))
        return false;
    for (const MapPoint& p : points)
        if (!inRange(p.latitude, p.longitude))
            return false;
    return true;
}

std::optional<std::pair<double, double>> GetPointsCentroid(const MapPoints& points)
{
    if (points.empty())
        return std::nullopt;
    double latitude = 0;
    double longitude = 0;
    for (const MapPoint& p : points) {
        latitude += p.latitude;
        longitude += p.longitude;
    }
    return std::make_pair(latitude / points.size(), longitude / points.size());
}

bool LoadTiles(QImage& mosaic, const MapLayout& layout, const QString& serviceBase, TileSource& source,
               const CancelCheck& cancelled)
{
    const std::vector<TileCell> cells = layout.grid();
    QPainter painter(&mosaic);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int rows = layout.range.rows();
    for (size_t i = 0; i < cells.size(); ++i) {
        const TileCell& cell = cells[i];
        const QString url = BuildTileUrl(serviceBase, cell.northing, cell.easting, cell.zone, layout.tileIndex);
        // Asked before each fetch, so a cancel that arrives between two tiles starts no further
        // request; the source is handed the same check.
        if (cancelled && cancelled())
            return false;
        const QImage tile = source.fetchTile(url, cancelled);
        if (tile.isNull())
            return false;
        // The grid runs down each column before moving right: with 3 rows, cell 4 goes to column
        // 1, row 1.
        const int column = static_cast<int>(i) / rows;
        const int row = static_cast<int>(i) % rows;
        painter.drawImage(QPoint(column * kTilePixels, row * kTilePixels), tile, QRect(0, 0, kTilePixels, kTilePixels));
    }
    return true;
}

std::optional<ComposedMap> BuildMapBitmap(const MapPoints& points, const MapRequest& request, const QImage& creditMark,
                                          TileSource& source, const CancelCheck& cancelled)
{
    if (request.viewWidth < kTilePixels || request.viewHeight < kTilePixels)
        return std::nullopt;

    double latitude = request.centreLatitude;
    double longitude = request.centreLongitude;
    if (latitude == 0 && longitude == 0) {
        const auto centroid = GetPointsCentroid(points);
        if (!centroid)
            return std::nullopt;
        latitude = centroid->first;
        longitude = centroid->second;
    }
    // Checked once the centre is settled and before any fetch; one point out of range fails the
    // whole map.
    if (!CheckCoordinates(latitude, longitude, points))
        return std::nullopt;

    const MapLayout layout
        = GetMapLayout(latitude, longitude, request.viewWidth, request.viewHeight, request.tileIndex);

    // A tile smaller than 200 x 200 leaves the rest of its square white, never stale memory.
    QImage mosaic(layout.mosaicWidth(), layout.mosaicHeight(), QImage::Format_RGB32);
    if (mosaic.isNull())
        return std::nullopt;
    mosaic.fill(Qt::white);
    if (!LoadTiles(mosaic, layout, request.serviceBase, source, cancelled))
        return std::nullopt;

    // Drawn before the cut, so a marker or label crossing the view's edge keeps the part that lies
    // inside.
    DrawPoints(mosaic, points, layout);

    ComposedMap map;
    map.picture = mosaic.copy(layout.cropX(), layout.cropY(), request.viewWidth, request.viewHeight);
    if (map.picture.isNull())
        return std::nullopt;
    map.originNorthing = layout.originNorthing();
    map.originEasting = layout.originEasting();
    map.zone = layout.centre.zone;
    map.southern = layout.southern;
    // Placed after the cut because its position is measured from the view's edges, not the
    // mosaic's.
    DrawCreditLogo(creditMark, map.picture);
    return map;
}

} // namespace mapcontrols::tessel
