#pragma once

#include <QString>
#include <functional>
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
/// end. The records are stored a slice at a time on the window's thread, the window
/// answering between slices; the question comes before the first. Marker edits are held
/// (MarkerCommands::editsHeld) until the import ends, and an import asked for meanwhile
/// does nothing. `ended` hears how it ended (false: it stopped early); an import that fits
/// in one slice has ended when this returns.
void ImportMarkers(MarkerCommands& markers, std::vector<markers::MarkerRecord> records, const ImportKind& kind,
                   std::function<void(bool completed)> ended = {});

} // namespace trailbook
