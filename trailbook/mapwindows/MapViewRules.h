#pragma once

#include <QString>
#include <vector>

#include "markers/MarkerRecord.h"
#include "trailbook/mapwindows/MapWindow.h"

/// The rules of the map views that need no window: how near a click must be to a marker,
/// which markers a view shows, and the zoom label.
namespace trailbook::mapviews {

/// Degrees within which a click finds a marker at a zoom slider position: 0.00004 x 2^z.
double ClickRadius(int zoomPosition);

/// Both coordinates strictly within the radius.
bool IsNear(const markers::MarkerRecord& marker, double latitude, double longitude, double radius);

/// Positions of the markers near a click, in array order.
std::vector<int> NearMarkers(const std::vector<markers::MarkerRecord>& markers, double latitude, double longitude,
                             double radius);

/// Strictly inside the corners: a marker on an edge is not shown.
bool Inside(const MapCorners& corners, double latitude, double longitude);

/// The zoom label: "1m per pixel" .. "8m per pixel"; empty above 3.
QString ZoomLabelText(int position);

/// The smallest box holding both views' corners.
MapCorners Union(const MapCorners& a, const MapCorners& b);

} // namespace trailbook::mapviews
