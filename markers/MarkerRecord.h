#pragma once

#include <QString>
#include <QtGlobal>

namespace markers {

/// One map marker, GPS waypoint or place-name result, in the field order of the marker
/// list file. The widths of the numbers are those of the file.
struct MarkerRecord
{
    QString Name;
    double Latitude = 0;  ///< decimal degrees, north positive
    double Longitude = 0; ///< decimal degrees, east positive
    qint32 Altitude = 0;  ///< feet
    QString Comment;
    qint16 Shape = 0;  ///< map marker shape 0..5
    qint32 Colour = 0; ///< RGB, red in the low byte
    QString Symbol;    ///< census map symbol, colour word followed by style word
    bool Visible = false;
    qint16 Index = -1; ///< position in the marker array once stored

    bool operator==(const MarkerRecord&) const = default;
};

/// The most markers a list holds: the file's Index field is a 16-bit number.
constexpr int kMaxMarkers = 32767;

} // namespace markers
