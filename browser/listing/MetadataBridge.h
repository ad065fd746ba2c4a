#pragma once

#include <QString>
#include <functional>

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
/// The search filter on paths as it stands now, safe to run off the window's thread (it holds
/// a copy of the criteria).
std::function<bool(const QString& path)> SearchPathFilterNow();
/// The same for a taggable image the listing has already read.
bool ReadImagePassesSearch(const QString& keywordText, bool readable);
/// The search filter as it stands now, safe to run on a listing's workers: it holds a copy
/// of the criteria, so an edit in the search dialog never reaches a running listing.
std::function<bool(const QString& path, const QString& keywordText, bool readable)> SearchFilterNow();

} // namespace browser
