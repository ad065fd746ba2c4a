#pragma once

#include <QByteArray>

namespace mapcontrols::markwell {

/// One waypoint as the host texts carry it.
struct Waypoint
{
    double latitude = 0;     // degrees, north positive
    double longitude = 0;    // degrees, east positive
    double altitudeFeet = 0; // as written in the text; readers cut it to whole feet
    QByteArray name;         // ANSI
    QByteArray comment;      // ANSI
};

/// A waypoint read back from a received record, altitude in whole feet.
struct DecodedWaypoint
{
    double latitude = 0;
    double longitude = 0;
    int altitudeFeet = 0;
    QByteArray name;
    QByteArray comment;
};

/// The AddWaypoint text "lat,lon,feet,name,comment": split at every comma, no quoting,
/// numbers read by the C library's conversion; missing fields are empty.
Waypoint ParseWaypointText(const QByteArray& text);

/// The waypoint text "%.6f,%.6f,%d,%s,%s" of a waypoint whose name and comment are
/// given as they are to be shown.
QByteArray FormatWaypointText(double latitude, double longitude, int altitudeFeet, const QByteArray& name,
                              const QByteArray& comment);

/// Unit conversions of the receivers' records.
namespace units {
/// Degrees to 32-bit semicircles: the integer part toward zero of deg * 2^31 / 180 + 0.5.
/// +180 (2^31) is the same meridian as -180; other values outside the range are held
/// at its ends.
qint32 ToSemicircles(double degrees);
double FromSemicircles(qint32 semicircles);
double FeetToMetres(double feet);
/// Whole feet: the integer part toward zero of m * 39.3700787401575 / 12 + 0.5; a value
/// beyond the 32-bit range (receivers mark a missing altitude with 1e25) gives 0.
int MetresToFeet(double metres);
} // namespace units

} // namespace mapcontrols::markwell
