/*
 * Holds the geometry behind map clicks and displayed markers, as functions that depend on their
 * arguments alone. A click becomes a list of nearby marker indices through the radius for the
 * current zoom, while the corner functions decide what a view contains and how two views combine.
 */
#include "trailbook/mapwindows/MapViewRules.h"

#include <algorithm>
#include <cmath>

namespace trailbook {

namespace mapviews {

double ClickRadius(int zoomPosition)
{
    // Doubling per slider step matches the metres per pixel, so the reach on screen stays the
    // same; position 3 gives 0.00032 degrees.
    return 0.00004 * std::ldexp(1.0, zoomPosition);
}

bool IsNear(const markers::MarkerRecord& marker, double latitude, double longitude, double radius)
{
    return std::abs(marker.Latitude - latitude) < radius && std::abs(marker.Longitude - longitude) < radius;
}

std::vector<int> NearMarkers(const std::vector<markers::MarkerRecord>& markers, double latitude, double longitude,
                             double radius)
{
    std::vector<int> near;
    for (size_t i = 0; i < markers.size(); ++i)
        if (IsNear(markers[i], latitude, longitude, radius))
            near.push_back(int(i));
    return near;
}

bool Inside(const MapCorners& c, double latitude, double longitude)
{
    // A box whose corners are equal, such as the zeros of a fresh MapCorners, contains nothing.
    return c.lowLeftLatitude < latitude && latitude < c.upRightLatitude && c.lowLeftLongitude < longitude
        && longitude < c.upRightLongitude;
}

QString ZoomLabelText(int position)
{
    static const QString texts[] = {QStringLiteral("1m per pixel"), QStringLiteral("2m per pixel"),
                                    QStringLiteral("4m per pixel"), QStringLiteral("8m per pixel")};
    return position >= 0 && position <= 3 ? texts[position] : QString();
}

MapCorners Union(const MapCorners& a, const MapCorners& b)
{
    return MapCorners{std::min(a.lowLeftLatitude, b.lowLeftLatitude), std::min(a.lowLeftLongitude, b.lowLeftLongitude),
                      std::max(a.upRightLatitude, b.upRightLatitude), std::max(a.upRightLongitude, b.upRightLongitude)};
}

} // namespace mapviews

} // namespace trailbook
