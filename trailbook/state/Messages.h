#pragma once

#include <QString>

/// Trailbook's own message texts, with their line breaks as LF then CR (the widgets
/// show either pair as one break).
namespace trailbook::messages {

inline const QString kTitle = QStringLiteral("Trailbook");
inline const QString kBadLatitude
    = QStringLiteral("You must enter a valid Latitude!\n\r ( -90 degrees  to  +90 degrees)");
inline const QString kBadLongitude
    = QStringLiteral("You must enter a valid Longitude!\n\r( -180 degrees  to  +180 degrees)");
inline const QString kNoMarkerName = QStringLiteral("You must enter a Marker Name!");
inline const QString kBadAltitude = QStringLiteral("You must enter a valid Altitude!\n\r (a whole number of feet)");
inline const QString kDeleteTitle = QStringLiteral("Delete Marker");
inline const QString kLoadTitle = QStringLiteral("Load Marker List");
inline const QString kLoadQuestion = QStringLiteral(
    "Loading a marker list will delete any existing Markers!\n\r\rAre you sure you want to continue loading?");
inline const QString kPickMarker
    = QStringLiteral("Please select a marker from the list, \r\nor click the 'Add Marker' button.");

QString DeleteOne(const QString& name);
QString DeleteMany(int count);
/// The list is full (kMaxMarkers) and can take no further marker.
QString ListFull();
/// A file held more markers than a list can; how many were loaded.
QString FileTooLong(const QString& path);
/// A save that could not be written; the old file is still whole.
QString SaveFailed(const QString& path, const QString& reason);

} // namespace trailbook::messages
