#include "metadata/search/MetadataSearch.h"

#include "files/FileTypes.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "platform/imaging/OpenedPhoto.h"

namespace metadata {

bool MatchesSearch(const QString& path, const SearchCriteria& criteria)
{
    if (!files::IsTaggableImage(path))
        return false;
    // One opening serves the text and, when that is empty, the headers: an empty text may
    // also mean a file that cannot be read at all, which fails the filter.
    platform::imaging::OpenedPhoto photo(path);
    const QString keywordText = ReadKeywordText(photo);
    return MatchesReadImage(keywordText, !keywordText.isEmpty() || photo.info().has_value(), criteria);
}

bool MatchesReadImage(const QString& keywordText, bool readable, const SearchCriteria& criteria)
{
    return readable && MatchesKeywordText(criteria, keywordText);
}

bool MatchesSearch(const QString& path)
{
    return MatchesSearch(path, searchCriteria());
}

} // namespace metadata
