#pragma once

#include <QString>

namespace browser {

// The main window's door to the metadata layer: the information panel's text blocks
// and the search filter of the folder listing.

QString PanelGeneralTagsText(const QString& path);
QString PanelCameraExifText(const QString& path);
QString PanelGpsExifText(const QString& path);
QString PanelDicomTagsText(const QString& path);

/// Whether a file passes the process-wide search criteria.
bool PassesSearch(const QString& path);

} // namespace browser
