/*
 * Builds and parses the text sentences exchanged with a Magellan receiver, without touching the
 * line or keeping state. For sending, EncodeWaypointBody makes the body and FrameSentence wraps it
 * with its start sign, checksum and line end. For receiving, checksum and field splitting both go
 * through checkedPart, so they see exactly the same bytes.
 */
#include "mapcontrols/markwell/MagellanSentences.h"

#include <cmath>

#include "mapcontrols/common/CNumbers.h"

namespace mapcontrols::markwell::magellan {

namespace {

QByteArray hex2(quint8 value)
{
    return cnum::Format("%02X", value);
}

// A stored line ends at its first NUL for every reader, as a byte a receiver sent
// between "$" and the line feed may be one.
QByteArray asStored(const QByteArray& line)
{
    const qsizetype nul = line.indexOf('\0');
    return nul < 0 ? line : line.left(nul);
}

// The part of a line that its checksum covers.
QByteArray checkedPart(const QByteArray& line)
{
    // The first byte is dropped unseen, as the place of the "$". "$PMGNCSM,3A*5F" gives
    // "PMGNCSM,3A"; without a star only the line end is taken off.
    QByteArray rest = asStored(line).mid(1);
    const int star = rest.indexOf('*');
    if (star >= 0)
        return rest.left(star);
    while (rest.endsWith('\n') || rest.endsWith('\r'))
        rest.chop(1);
    return rest;
}

// "DDMM.MMMM," (degreeDigits 2) or "DDDMM.MMMM," (3) of the absolute value, truncated.
QByteArray coordinate(double value, int degreeDigits, double limit)
{
    // The sign is lost here; the caller adds the hemisphere letter. 47.5625 with two digits has
    // 33.75 minutes and gives "4733.7500,". A value beyond the limit becomes the limit, and NaN or
    // infinity 0. Truncation matters: rounding could turn 59.99996 minutes into 60.0000.
    double a = std::fabs(value);
    if (!std::isfinite(a) || a > limit)
        a = std::isfinite(a) ? limit : 0;
    const int degrees = int(std::trunc(a));
    const double minutes = (a - degrees) * 60;
    const int whole = int(std::trunc(minutes));
    const int fraction = int(std::trunc((minutes - whole) * 10000));
    return cnum::Format(degreeDigits == 2 ? "%02d%02d.%04d," : "%03d%02d.%04d,", degrees, whole, fraction);
}

QByteArray framingSafe(QByteArray text)
{
    // A "$", "*" or line break inside a text would end or restart the sentence early. The cast
    // keeps bytes above 0x7F, which are negative where char is signed, from being blanked as
    // control characters.
    for (char& c : text)
        if (c == '$' || c == '*' || (static_cast<unsigned char>(c) < 0x20))
            c = ' ';
    return text;
}

// "DDMM.MMMM" with hemisphere: the degrees are what precedes the last two digits
// before the point.
double parseCoordinate(const QByteArray& text, const QByteArray& hemisphere, const char* negative)
{
    int point = text.indexOf('.');
    if (point < 0)
        point = int(text.size());
    // "00815.0000" has its point at 5, so the split is at 3: 8 degrees and 15 minutes, 8.25. With
    // fewer than three digits before the point, all of it is minutes.
    const int split = qMax(0, point - 2);
    const double degrees = split > 0 ? mapcontrols::cnum::ToDouble(text.left(split)) : 0;
    const double minutes = mapcontrols::cnum::ToDouble(text.mid(split));
    const double value = degrees + minutes / 60;
    return hemisphere == negative ? -value : value;
}

// "DDMM.MMMM": digits with at most one decimal point.
bool isCoordinate(const QByteArray& text)
{
    int digits = 0;
    int points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

} // namespace

quint8 Checksum(const QByteArray& body)
{
    quint8 sum = 0;
    for (char c : body)
        sum ^= quint8(c);
    return sum;
}

QByteArray FrameSentence(const QByteArray& body)
{
    return "$" + body + "*" + hex2(Checksum(body)) + "\r\n";
}

quint8 LineChecksum(const QByteArray& line)
{
    return Checksum(checkedPart(line));
}

bool LineChecksumMatches(const QByteArray& line)
{
    const QByteArray stored = asStored(line);
    const qsizetype star = stored.indexOf('*');
    if (star < 0)
        return false;
    // The comparison is exact, so lower-case digits or a single digit after the star don't match.
    return stored.mid(star + 1, 2) == hex2(LineChecksum(stored));
}

QList<QByteArray> SplitSentenceFields(const QByteArray& line, int maxFields)
{
    QList<QByteArray> fields = checkedPart(line).split(',');
    // Surplus fields are dropped and absent ones filled with empty arrays. Callers get exactly
    // maxFields entries and index them without checking.
    while (fields.size() > maxFields)
        fields.removeLast();
    while (fields.size() < maxFields)
        fields.append(QByteArray());
    return fields;
}

QByteArray EncodeWaypointBody(const Waypoint& w)
{
    QByteArray head = "PMGNWPL,";
    head += coordinate(w.latitude, 2, 90);
    // Zero counts as south, and below as west.
    head += w.latitude > 0 ? "N," : "S,";
    head += coordinate(w.longitude, 3, 180);
    head += w.longitude > 0 ? "E," : "W,";
    head += cnum::Format("%d", cnum::TruncToInt(w.altitudeFeet));
    head += ",F,";
    const QByteArray tail = ",a";
    QByteArray name = framingSafe(w.name);
    QByteArray comment = framingSafe(w.comment);
    // The extra 1 is the comma between name and comment. As in the Garmin records, the comment is
    // cut before the name.
    const int room = kMaxBody - int(head.size() + tail.size()) - 1;
    if (name.size() + comment.size() > room)
        comment.truncate(qMax(0, room - int(name.size())));
    if (name.size() > room)
        name.truncate(room);
    return head + name + "," + comment + tail;
}

DecodedWaypoint DecodeWaypointLine(const QByteArray& line)
{
    const QList<QByteArray> f = SplitSentenceFields(line, 10);
    DecodedWaypoint d;
    d.latitude = parseCoordinate(f[1], f[2], "S");
    d.longitude = parseCoordinate(f[3], f[4], "W");
    // The unit letter tells whether the line has an altitude at all. Without "M" or "F" in field 6
    // the altitude and unit are taken as absent, so name and comment move up from fields 7 and 8
    // to 5 and 6.
    const bool hasAltitude = f[6] == "M" || f[6] == "F";
    double metres = 0;
    if (f[6] == "M")
        metres = mapcontrols::cnum::ToDouble(f[5]);
    else if (f[6] == "F")
        metres = units::FeetToMetres(mapcontrols::cnum::ToDouble(f[5]));
    d.altitudeFeet = units::MetresToFeet(metres);
    d.name = hasAltitude ? f[7] : f[5];
    d.comment = hasAltitude ? f[8] : f[6];
    return d;
}

bool HasWholePosition(const QByteArray& line)
{
    // Five fields reach just to the second hemisphere letter; a line that ends sooner is padded
    // with empty fields, which fail these tests.
    const QList<QByteArray> f = SplitSentenceFields(line, 5);
    return isCoordinate(f[1]) && (f[2] == "N" || f[2] == "S") && isCoordinate(f[3]) && (f[4] == "E" || f[4] == "W");
}

} // namespace mapcontrols::markwell::magellan
