#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "mapcontrols/tessel/MapLayout.h"
#include "mapcontrols/tessel/MapPoint.h"
#include "mapcontrols/tessel/TileSource.h"

namespace mapcontrols::tessel {

/// A composed map: the picture of the view's size and where its lower-left corner lies.
struct ComposedMap
{
    QImage picture;
    double originNorthing = 0; // [m]
    double originEasting = 0;  // [m]
    int zone = 0;
    bool southern = false;
};

/// What one composition needs besides the points.
struct MapRequest
{
    double centreLatitude = 0;
    double centreLongitude = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    int tileIndex = 0;
    QString serviceBase; // ends in "tile.ashx?"
};

/// True when the centre and every point lie within -90..90 and -180..180.
bool CheckCoordinates(double latitude, double longitude, const MapPoints& points);

/// The mean latitude and longitude of the points; nullopt for none.
std::optional<std::pair<double, double>> GetPointsCentroid(const MapPoints& points);

/// Fetches the tiles one by one in grid order and pastes them into a mosaic. Only each
/// tile's own wait is bounded (by the source): a drawing whose tiles keep coming goes on to
/// its last tile however long they take together. The first tile that fails (or whose
/// server keeps silent) stops the fetching, as does a cancel: false.
bool LoadTiles(QImage& mosaic, const MapLayout& layout, const QString& serviceBase, TileSource& source,
               const CancelCheck& cancelled = {});

/// Composes the map around the centre (or the points' centroid when the centre is 0, 0), draws
/// the points and the credit mark, and cuts out the view; nullopt when anything fails or
/// cancelled says so. Touches no widget: it runs on a drawing's job.
std::optional<ComposedMap> BuildMapBitmap(const MapPoints& points, const MapRequest& request, const QImage& creditMark,
                                          TileSource& source, const CancelCheck& cancelled = {});

} // namespace mapcontrols::tessel
