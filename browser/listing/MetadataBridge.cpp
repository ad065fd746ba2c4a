/*
 * Forwards to the metadata layer for a file's keyword text, the panel's text blocks and the search
 * tests. PassesSearch and ReadImagePassesSearch use the criteria in force at each call, while the
 * two functions ending in Now return a test that carries its own criteria.
 */
#include "browser/listing/MetadataBridge.h"

#include "files/FileTypes.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "metadata/search/MetadataSearch.h"
#include "metadata/tags/TagDecoders.h"

namespace browser {

QString FileKeywordText(const QString& path)
{
    return metadata::ReadKeywordText(path);
}

QString PanelGeneralTagsText(const QString& path)
{
    return metadata::GeneralTagsText(path);
}

QString PanelCameraExifText(const QString& path)
{
    return metadata::CameraExifText(path);
}

QString PanelGpsExifText(const QString& path)
{
    return metadata::GpsExifText(path);
}

QString PanelDicomTagsText(const QString& path)
{
    return metadata::DicomTagsText(path);
}

bool PassesSearch(const QString& path)
{
    return metadata::MatchesSearch(path);
}

std::function<bool(const QString&)> SearchPathFilterNow()
{
    // The criteria are fetched once, when the closure is made, not each time it runs.
    return [criteria = metadata::searchCriteria()](const QString& path) {
        return metadata::MatchesSearch(path, criteria);
    };
}

bool ReadImagePassesSearch(const QString& keywordText, bool readable)
{
    return metadata::MatchesReadImage(keywordText, readable, metadata::searchCriteria());
}

std::function<bool(const QString&, const QString&, bool)> SearchFilterNow()
{
    return [criteria = metadata::searchCriteria()](const QString& path, const QString& keywordText, bool readable) {
        // Other file types fail here whatever their text; ReadImagePassesSearch leaves that check
        // to its caller.
        return files::IsTaggableImage(path) && metadata::MatchesReadImage(keywordText, readable, criteria);
    };
}

} // namespace browser
