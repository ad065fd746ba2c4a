#include "metadata/MetadataSearch.h"

#include "files/FileTypes.h"
#include "metadata/KeywordTextFile.h"
#include "platform/imaging/ImageInfo.h"

namespace metadata {

bool MatchesSearch(const QString& path, const SearchCriteria& criteria)
{
    if (!files::IsTaggableImage(path))
        return false;
    const QString keywordText = ReadKeywordText(path);
    // An empty text may also mean a file that cannot be read at all; such a file fails
    // the filter. Only then are the headers looked at, so a described photo costs one
    // metadata read.
    if (keywordText.isEmpty() && !platform::imaging::ReadImageInfo(path))
        return false;
    return MatchesKeywordText(criteria, keywordText);
}

bool MatchesSearch(const QString& path)
{
    return MatchesSearch(path, searchCriteria());
}

} // namespace metadata
