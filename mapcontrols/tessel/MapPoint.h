#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace mapcontrols::tessel {

/// One point the host asked to be drawn. Its marker is made when the point is added, so later
/// changes of the marker shape or colour leave it as it was.
struct MapPoint
{
    double latitude = 0;  // [deg]
    double longitude = 0; // [deg]
    QString name;         // fits in 255 bytes of the ANSI code page; empty when none
    QImage marker;        // null for shape 0 (none)
};

using MapPoints = std::vector<MapPoint>;

} // namespace mapcontrols::tessel
