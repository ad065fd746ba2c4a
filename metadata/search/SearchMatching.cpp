/*
 * Decides whether one image's keyword text meets the user's search criteria. MatchesKeywordText
 * runs the checked criteria of six arrays through the numeric or the text matcher and adds the
 * results to one Tally; the image matches when the two counts agree. With nothing checked that is
 * 0 == 0, so every image matches.
 */
#include "metadata/search/MetadataSearch.h"

#include "metadata/keywords/KeywordText.h"
#include "metadata/text/LeadingNumber.h"

namespace metadata {

SearchCriteria& searchCriteria()
{
    // Built on the first call and returned by reference, so all callers read and change the same
    // criteria.
    static SearchCriteria criteria;
    return criteria;
}

bool MatchNumericCriterion(const QString& keyword, const QString& keywordText, int value, int valueHigh)
{
    // -1 stands for an empty bound. With both empty a positive number matches; with only the low
    // one set the number must equal it, so 200 accepts just 200; otherwise the range is inclusive,
    // so 100 to 400 accepts 400.
    const double x = LeadingNumber(GetKeywordValue(keyword, keywordText, false));
    if (value == -1 && valueHigh == -1 && x > 0)
        return true;
    if (valueHigh == -1 && x == value)
        return true;
    return value <= x && x <= valueHigh;
}

bool MatchTextCriterion(const QString& keyword, const QString& keywordText, const QString& criterionText,
                        bool matchCase, bool matchWord)
{
    const QString found = GetKeywordValue(keyword, keywordText, matchCase);
    // Without "Match Case" both sides are upper-cased, as the keyword lookup does: "ß"
    // then stands for "SS", which a case-folding compare would not find.
    const QString value = matchCase ? found : found.toUpper();
    const QString wanted = matchCase ? criterionText : criterionText.toUpper();
    // "Whole word" compares the entire value: "Par" is contained in "Paris" but does not equal it.
    return matchWord ? value == wanted : value.contains(wanted);
}

namespace {

struct Tally
{
    int checked = 0;
    int matched = 0;
};

template <size_t N> void countNumeric(const std::array<SearchCriterion, N>& list, const QString& text, Tally& t)
{
    for (const SearchCriterion& c : list) {
        if (!c.CHECKED)
            continue;
        ++t.checked;
        if (MatchNumericCriterion(c.Keyword, text, c.value, c.ValueHigh))
            ++t.matched;
    }
}

template <size_t N>
void countText(const std::array<SearchCriterion, N>& list, const QString& text, bool matchCase, bool matchWord,
               Tally& t)
{
    for (const SearchCriterion& c : list) {
        if (!c.CHECKED)
            continue;
        ++t.checked;
        if (MatchTextCriterion(c.Keyword, text, c.String, matchCase, matchWord))
            ++t.matched;
    }
}

} // namespace

bool MatchesKeywordText(const SearchCriteria& criteria, const QString& keywordText)
{
    Tally t;
    countNumeric(criteria.searchScope, keywordText, t);
    countNumeric(criteria.searchInfo, keywordText, t);
    countText(criteria.searchSample, keywordText, criteria.matchCase, criteria.matchWord, t);
    countNumeric(criteria.searchSpectrum, keywordText, t);
    countText(criteria.searchCharacter, keywordText, criteria.matchCase, criteria.matchWord, t);
    countNumeric(criteria.searchNumeric, keywordText, t);
    return t.checked == t.matched;
}

} // namespace metadata
