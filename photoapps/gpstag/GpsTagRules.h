#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "markers/MarkerRecord.h"
#include "photoapps/metapanel/PhotoKeywordWrite.h"

namespace platform {
class SettingsStore;
}

namespace photoapps::gpstag {

/// A coordinate as the waypoint list shows it and the photos receive it: five decimals,
/// halves to even, trailing zeros dropped, and a period whatever the user's locale, since
/// every reader of the "Lat"/"Long" keywords reads a period.
QString CoordinateText(double degrees);

/// The row of a record: name, latitude, longitude, whole feet.
QStringList WaypointRowTexts(const markers::MarkerRecord& record);

/// The record of the index-th waypoint of a download.
markers::MarkerRecord DownloadedRecord(const QString& name, double latitude, double longitude, int feet, int index);

/// The five GPS boxes, in the order they are written and stored.
struct GpsBoxes
{
    QString txtWaypoint, txtLat, txtLong, txtElevation, txtComment;
    bool operator==(const GpsBoxes&) const = default;
    bool allEmpty() const;
};

/// "Waypoint", "Lat", "Long", "Elevation", "GPS_Comment" for each filled box.
metapanel::EditList GpsEditList(const GpsBoxes& boxes);

/// Section "AddGPSTags": "txtWaypoint.Text" ... "txtComment.Text", "" by default.
GpsBoxes LoadAddGPSTagsSettings(const platform::SettingsStore& store);
void SaveAddGPSTagsSettings(platform::SettingsStore& store, const GpsBoxes& boxes);

} // namespace photoapps::gpstag
