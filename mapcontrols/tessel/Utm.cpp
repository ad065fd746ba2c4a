/*
 * Converts between latitude and longitude in degrees and UTM zone, easting and northing in metres.
 * LatLonToUtm and LatLonToUtmOnGrid run the same series in projectInZone, the first in the zone
 * standardZone picks, the second in the zone the caller gives. UtmToLatLon inverts that series.
 * Northings inside the series are negative south of the equator; the southern offset is added or
 * removed around it, never within it.
 */
#include "mapcontrols/tessel/Utm.h"

#include <cmath>

namespace mapcontrols::tessel {
namespace {

constexpr double kA = 6378137.0;                   // equatorial radius [m]
constexpr double kE2 = 0.00669438;                 // eccentricity squared
constexpr double kE2Second = 0.006739496752268451; // e2 / (1 - e2)
constexpr double kK0 = 0.9996;
constexpr double kFalseEasting = 500000.0;
constexpr double kPi = 3.14159265; // shortened on purpose, see the header
const double kDegToRad = kPi / 180.0;
const double kRadToDeg = 180.0 / kPi;

double normalisedLongitude(double longitude)
{
    // 180 lies outside [-180, 180): it is the same meridian as -180, so it goes to zone 1.
    if (longitude >= 180.0)
        return longitude - 360.0;
    // One turn at most is taken off, and only at the top: a longitude below -180 passes through
    // unchanged.
    return longitude;
}

int standardZone(double latitude, double longitude)
{
    const double l = normalisedLongitude(longitude);
    // Truncation picks the six-degree band counted from -180: longitude -80.01 gives 99.99 / 6 =
    // 16.66, so zone 17.
    int zone = static_cast<int>((l + 180.0) / 6.0) + 1;
    if (latitude >= 56.0 && latitude < 64.0 && l >= 3.0 && l < 12.0)
        zone = 32;
    // From 0 to 42 degrees east this far north, zones 32, 34 and 36 are not used: at latitude 78,
    // longitude 10 the plain rule gives 32 and this makes it 33.
    if (latitude >= 72.0 && latitude < 84.0) {
        if (l >= 0.0 && l < 9.0)
            zone = 31;
        else if (l >= 9.0 && l < 21.0)
            zone = 33;
        else if (l >= 21.0 && l < 33.0)
            zone = 35;
        else if (l >= 33.0 && l < 42.0)
            zone = 37;
    }
    return zone;
}

// Transverse Mercator series of the forward conversion, without any false northing.
void projectInZone(double latitude, double longitude, int zone, double* northing, double* easting)
{
    const double l = normalisedLongitude(longitude);
    const double centralMeridian = zone * 6 - 183;
    const double phi = latitude * kDegToRad;
    // Adjusted below when the zone lies across the date line: longitude 179 on zone 1's grid is
    // 356 degrees from the central meridian -177, and becomes 4 degrees west of it.
    double lambda = l * kDegToRad;
    const double lambda0 = centralMeridian * kDegToRad;
    // Across the date line the nearest way round is the right one.
    if (lambda - lambda0 > kPi)
        lambda -= 2 * kPi;
    else if (lambda - lambda0 < -kPi)
        lambda += 2 * kPi;

    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double tanPhi = std::tan(phi);
    const double n = kA / std::sqrt(1 - kE2 * sinPhi * sinPhi);
    const double t = tanPhi * tanPhi;
    const double c = kE2Second * cosPhi * cosPhi;
    const double a = cosPhi * (lambda - lambda0);
    // Length of the meridian arc from the equator to phi; odd in phi, so negative in the south.
    const double m = kA
        * (0.9983242984503243 * phi - 0.002514607064228144 * std::sin(2 * phi)
           + 2.6390466021299826e-6 * std::sin(4 * phi) - 3.418046101696858e-9 * std::sin(6 * phi));

    *easting = kK0 * n
            * (a + (1 - t + c) * a * a * a / 6 + (5 - 18 * t + t * t + 72 * c - 58 * kE2Second) * std::pow(a, 5) / 120)
        + kFalseEasting;
    *northing = kK0
        * (m
           + n * tanPhi
               * (a * a / 2 + (5 - t + 9 * c + 4 * c * c) * std::pow(a, 4) / 24
                  + (61 - 58 * t + t * t + 600 * c - 330 * kE2Second) * std::pow(a, 6) / 720));
}

} // namespace

int UtmZoneOf(double latitude, double longitude)
{
    return standardZone(latitude, longitude);
}

void LatLonToUtm(double latitude, double longitude, double* northing, double* easting, int* zone)
{
    *zone = standardZone(latitude, longitude);
    projectInZone(latitude, longitude, *zone, northing, easting);
    if (latitude < 0)
        *northing += kSouthernFalseNorthing;
}

UtmPosition LatLonToUtm(double latitude, double longitude)
{
    UtmPosition p;
    LatLonToUtm(latitude, longitude, &p.northing, &p.easting, &p.zone);
    return p;
}

void UtmToLatLon(double northing, double easting, int zone, double* latitude, double* longitude)
{
    const double oneMinusE2 = 0.99330562;
    const double e1 = (1 - std::sqrt(oneMinusE2)) / (1 + std::sqrt(oneMinusE2));
    // Undoes the scale and the leading term of the arc length: the factors are 1 / kK0 and 1 / (kA
    // * 0.9983242984503243), so they must change together with those constants.
    const double mu = northing * 1.0004001600640255 * 1.5704876114115867e-7;
    // The latitude that has this northing on the central meridian; the series in d then corrects
    // it for the distance east or west.
    const double phi1 = mu + (3 * e1 / 2 - 27 * std::pow(e1, 3) / 32) * std::sin(2 * mu)
        + (21 * e1 * e1 / 16 - 55 * std::pow(e1, 4) / 32) * std::sin(4 * mu)
        + (151 * std::pow(e1, 3) / 96) * std::sin(6 * mu);

    const double sinPhi1 = std::sin(phi1);
    const double cosPhi1 = std::cos(phi1);
    const double tanPhi1 = std::tan(phi1);
    const double w = 1 - kE2 * sinPhi1 * sinPhi1;
    const double n1 = kA / std::sqrt(w);
    const double t1 = tanPhi1 * tanPhi1;
    const double c1 = kE2Second * cosPhi1 * cosPhi1;
    // The number is kA * (1 - kE2), written out, and depends on both.
    const double r1 = 6335439.32722994 / std::pow(w, 1.5);
    // An easting of 500000 gives d = 0: the result is then phi1, on the central meridian itself.
    const double d = (easting - kFalseEasting) / (n1 * kK0);

    *latitude
        = (phi1
           - (n1 * tanPhi1 / r1)
               * (d * d / 2 - (5 + 3 * t1 + 10 * c1 - 4 * c1 * c1 - 9 * kE2Second) * std::pow(d, 4) / 24
                  + (61 + 90 * t1 + 298 * c1 + 45 * t1 * t1 - 252 * kE2Second - 3 * c1 * c1) * std::pow(d, 6) / 720))
        * kRadToDeg;
    *longitude = (zone * 6 - 183)
        + ((d - (1 + 2 * t1 + c1) * d * d * d / 6
            + (5 - 2 * c1 + 28 * t1 - 3 * c1 * c1 + 8 * kE2Second + 24 * t1 * t1) * std::pow(d, 5) / 120)
           / cosPhi1)
            * kRadToDeg;
}

UtmPosition LatLonToUtmOnGrid(double latitude, double longitude, int zone, bool southern)
{
    UtmPosition p;
    p.zone = zone;
    projectInZone(latitude, longitude, zone, &p.northing, &p.easting);
    // The flag tells the grid's hemisphere, not the point's: a point north of the equator on a
    // southern grid gets a northing above 10,000,000, and one south of it on a northern grid a
    // negative northing.
    if (southern)
        p.northing += kSouthernFalseNorthing;
    return p;
}

void UtmToLatLonOnGrid(double northing, double easting, int zone, bool southern, double* latitude, double* longitude)
{
    // The series is odd in the latitude, so a northing below the equator inverts correctly.
    UtmToLatLon(southern ? northing - kSouthernFalseNorthing : northing, easting, zone, latitude, longitude);
}

} // namespace mapcontrols::tessel
