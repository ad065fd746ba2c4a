#include "metadata/MetadataSearch.h"

#include "files/FileTypes.h"
#include "metadata/KeywordTextFile.h"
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
    if (keywordText.isEmpty() && !photo.info())
        return false;
    return MatchesKeywordText(criteria, keywordText);
}

bool MatchesSearch(const QString& path)
{
    return MatchesSearch(path, searchCriteria());
}

} // namespace metadata
