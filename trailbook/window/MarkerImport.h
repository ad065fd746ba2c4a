#pragma once

#include <QString>
#include <vector>

#include "markers/MarkerRecord.h"

namespace trailbook {

class MarkerCommands;

/// How one import (GPS download, place-name search) stores its records.
struct ImportKind
{
    int dialogMode;        ///< gMarkerDialogMode of the name dialog for a renamed record
    QString renameCaption; ///< FormMarker's caption for it
};

inline const ImportKind kGpsImport{-81, QStringLiteral("Edit GPS Waypoint Name")};
inline const ImportKind kGnisImport{-91, QStringLiteral("Edit GNIS Location Name")};

/// Adds records to the marker list. With no name in use they are stored as new markers;
/// otherwise FormDupNames asks once for all of them: overwrite replaces each marker of
/// that name in place, edit opens the name dialog for each proposing the name and the
/// counter, Cancel imports nothing. The list is shown on the last stored marker at the
/// end. False when the import stopped early.
bool ImportMarkers(MarkerCommands& markers, const std::vector<markers::MarkerRecord>& records, const ImportKind& kind);

} // namespace trailbook
