/*
 * Makes a predictable list of waypoints and turns such a list into two encodings, records from
 * MakeD108 and PMGNWPL sentence bodies, so the same points can feed both forms.
 */
#pragma once

#include <QByteArray>
#include <QList>

#include "GarminReceiver.h"
#include "MagellanReceiver.h"

namespace simdata {

struct Point
{
    double latitude;
    double longitude;
    float altitudeMetres;
    QByteArray name;
    QByteArray comment;
};

// The values depend on the index alone: point 1 is 40.44262, -80.01296, 301 m, "WPT1", "NOTE 1".
inline QList<Point> points(int count)
{
    QList<Point> out;
    for (int i = 0; i < count; ++i)
        out.append({40.44162 + i * 0.001, -80.01096 - i * 0.002, float(300 + i), "WPT" + QByteArray::number(i),
                    "NOTE " + QByteArray::number(i)});
    return out;
}

inline QList<QByteArray> d108Records(const QList<Point>& pts)
{
    QList<QByteArray> out;
    for (const Point& p : pts)
        out.append(receiversim::MakeD108(p.latitude, p.longitude, p.altitudeMetres, p.name, p.comment));
    return out;
}

// "DDMM.MMMM,N," of a value, rounded to the sentence's four decimals of a minute.
inline QByteArray nmeaCoordinate(double value, int degreeDigits, char positive, char negative)
{
    // 40.44162 gives 40 degrees and 26.4972 minutes, so "4026.4972,N"; -80.01096 gives
    // "08000.6576,W". The sign goes into the letter.
    const double a = value < 0 ? -value : value;
    const int degrees = int(a);
    const double minutes = (a - degrees) * 60;
    return QByteArray::number(degrees).rightJustified(degreeDigits, '0')
        + QByteArray::number(minutes, 'f', 4).rightJustified(7, '0') + "," + (value < 0 ? negative : positive);
}

// The bodies carry neither the leading "$" nor a checksum, and the altitude is cut to whole
// metres.
inline QList<QByteArray> magellanBodies(const QList<Point>& pts)
{
    QList<QByteArray> out;
    for (const Point& p : pts)
        out.append("PMGNWPL," + nmeaCoordinate(p.latitude, 2, 'N', 'S') + "," + nmeaCoordinate(p.longitude, 3, 'E', 'W')
                   + "," + QByteArray::number(int(p.altitudeMetres)) + ",M," + p.name + "," + p.comment + ",a");
    return out;
}

} // namespace simdata
