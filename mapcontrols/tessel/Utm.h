#pragma once

namespace mapcontrols::tessel {

/// A position on the Universal Transverse Mercator grid of the WGS-84 ellipsoid.
/// No hemisphere letter is carried: a southern northing includes the 10,000 km false northing.
struct UtmPosition
{
    double northing = 0; // [m]
    double easting = 0;  // [m]
    int zone = 0;        // 1..60
};

/// Forward conversion in the position's own zone (Norway and Svalbard exceptions included).
/// The constants are deliberately the tile service's own (a shortened pi, a rounded e2):
/// tile numbers and pixel positions depend on them at tile borders.
void LatLonToUtm(double latitude, double longitude, double* northing, double* easting, int* zone);
UtmPosition LatLonToUtm(double latitude, double longitude);

/// Inverse conversion for the northern hemisphere: no false northing is ever removed.
void UtmToLatLon(double northing, double easting, int zone, double* latitude, double* longitude);

/// The zone LatLonToUtm picks for a position.
int UtmZoneOf(double latitude, double longitude);

/// Forward conversion forced into a given zone and hemisphere, so that every point of one map
/// lands on the same grid as the map's centre: a point just across a zone border or the
/// equator keeps its true place relative to the centre. `southern` adds the false northing.
UtmPosition LatLonToUtmOnGrid(double latitude, double longitude, int zone, bool southern);

/// Inverse conversion of a grid position made by LatLonToUtmOnGrid with the same hemisphere.
void UtmToLatLonOnGrid(double northing, double easting, int zone, bool southern, double* latitude, double* longitude);

inline constexpr double kSouthernFalseNorthing = 10000000.0; // [m]

} // namespace mapcontrols::tessel
