#include "metadata/MetadataSearch.h"

#include "browser/FileTypes.h"
#include "platform/imaging/CommentSlots.h"
#include "platform/imaging/ImageInfo.h"

namespace metadata {

namespace {

constexpr int kKeywordTextSlot = 3;

} // namespace

bool MatchesSearch(const QString& path, const SearchCriteria& criteria)
{
    if (!browser::IsTaggableImage(path))
        return false;
    const platform::imaging::SlotValue description = platform::imaging::ReadCommentValue(path, 0, kKeywordTextSlot);
    // An empty description may also mean a file that cannot be read at all; such a file
    // fails the filter. Only then are the headers looked at, so a described photo costs
    // one metadata read.
    if (description.isEmpty() && !platform::imaging::ReadImageInfo(path))
        return false;
    return MatchesKeywordText(criteria, description.toText());
}

bool MatchesSearch(const QString& path)
{
    return MatchesSearch(path, searchCriteria());
}

} // namespace metadata
