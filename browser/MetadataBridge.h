#pragma once

#include <QString>

namespace browser {

// The main window's door to the metadata layer: the information panel's text blocks
// the keyword text of a file, and the search filter of the folder listing.

/// The file's keyword text as stored; empty when it has none or cannot be read.
QString FileKeywordText(const QString& path);

QString PanelGeneralTagsText(const QString& path);
QString PanelCameraExifText(const QString& path);
QString PanelGpsExifText(const QString& path);
QString PanelDicomTagsText(const QString& path);

/// Whether a file passes the process-wide search criteria.
bool PassesSearch(const QString& path);

} // namespace browser
