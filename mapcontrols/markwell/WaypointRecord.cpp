/*
 * Converts waypoint text to and from its fields, and degrees and feet to and from receiver units.
 * The functions share no state; parsing accepts short or malformed text instead of reporting an
 * error.
 */
#include "mapcontrols/markwell/WaypointRecord.h"

#include <QList>
#include <cmath>

#include "mapcontrols/common/CNumbers.h"

namespace mapcontrols::markwell {

Waypoint ParseWaypointText(const QByteArray& text)
{
    // Up to ten fields; only the first five carry anything.
    const QList<QByteArray> fields = text.split(',');
    // An index past the last field yields an empty value, so "47.5,-122" still parses, with an
    // empty name and comment.
    auto field = [&](int i) { return i < fields.size() && i < 10 ? fields.at(i) : QByteArray(); };
    Waypoint w;
    w.latitude = mapcontrols::cnum::ToDouble(field(0));
    w.longitude = mapcontrols::cnum::ToDouble(field(1));
    w.altitudeFeet = mapcontrols::cnum::ToDouble(field(2));
    w.name = field(3);
    w.comment = field(4);
    return w;
}

QByteArray FormatWaypointText(double latitude, double longitude, int altitudeFeet, const QByteArray& name,
                              const QByteArray& comment)
{
    return cnum::Format("%.6f,%.6f,%d,%s,%s", latitude, longitude, altitudeFeet, name.constData(), comment.constData());
}

namespace units {

qint32 ToSemicircles(double degrees)
{
    const double v = std::trunc(degrees * 2147483648.0 / 180.0 + 0.5);
    // NaN would pass every comparison below and reach the integer cast, where its result is
    // undefined.
    if (!std::isfinite(v))
        return 0;
    // Tested before the upper clamp, which would otherwise turn +180 into INT32_MAX.
    if (v == 2147483648.0)
        return INT32_MIN;
    if (v > 2147483647.0)
        return INT32_MAX;
    if (v < -2147483648.0)
        return INT32_MIN;
    return qint32(v);
}

double FromSemicircles(qint32 semicircles)
{
    return double(semicircles) * 180.0 / 2147483648.0;
}

double FeetToMetres(double feet)
{
    return feet * 12 * 0.0254;
}

int MetresToFeet(double metres)
{
    // 100 m is about 328.08 ft; adding 0.5 and truncating gives 328.
    return cnum::TruncToInt(metres * 39.3700787401575 / 12 + 0.5);
}

} // namespace units
} // namespace mapcontrols::markwell
