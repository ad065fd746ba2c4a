#include "metadata/search/MetadataSearch.h"

#include "files/FileTypes.h"
#include "metadata/keywords/KeywordTextFile.h"

namespace metadata {

bool MatchesSearch(const QString& path, const SearchCriteria& criteria)
{
    if (!files::IsTaggableImage(path))
        return false;
    // One read of the head serves the text and, when that is empty, the headers: an empty
    // text may also mean a file that cannot be read at all, which fails the filter. The
    // buffer stays with the thread for the next photo of the search.
    thread_local platform::imaging::PhotoHeadReader reader;
    const auto read = ReadKeywordText(reader, path);
    return MatchesReadImage(read.text, read.readable, criteria);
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
