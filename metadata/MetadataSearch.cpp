#include "metadata/MetadataSearch.h"

#include "browser/FileTypes.h"
#include "platform/imaging/OpenedPhoto.h"

namespace metadata {

namespace {

constexpr int kKeywordTextSlot = 3;

} // namespace

bool MatchesSearch(const QString& path, const SearchCriteria& criteria)
{
    if (!browser::IsTaggableImage(path))
        return false;
    // One opening serves the description and, when that is empty, the headers: an empty
    // description may also mean a file that cannot be read at all, which fails the filter.
    platform::imaging::OpenedPhoto photo(path);
    const platform::imaging::SlotValue description = photo.slot(kKeywordTextSlot);
    if (description.isEmpty() && !photo.info())
        return false;
    return MatchesKeywordText(criteria, description.toText());
}

bool MatchesSearch(const QString& path)
{
    return MatchesSearch(path, searchCriteria());
}

} // namespace metadata
