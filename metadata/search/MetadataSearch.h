#pragma once

#include <QString>
#include <array>

namespace metadata {

/// One search criterion. Numeric criteria test a range of the keyword's value, text
/// criteria whether the value holds (or equals) String. -1 in a bound means empty.
struct SearchCriterion
{
    qint16 value = 0;     ///< lower bound
    qint16 ValueHigh = 0; ///< upper bound
    QString Keyword;
    QString String;
    bool CHECKED = false; ///< takes part in the search
};

/// The process-wide criteria of the metadata search. The dialog fills searchCharacter and
/// searchNumeric; the other four arrays can only be checked through the stored settings
/// and then test the empty keyword.
struct SearchCriteria
{
    std::array<SearchCriterion, 4> searchCharacter; ///< text
    std::array<SearchCriterion, 4> searchNumeric;   ///< numeric range
    std::array<SearchCriterion, 75> searchSpectrum; ///< numeric range
    std::array<SearchCriterion, 20> searchSample;   ///< text
    std::array<SearchCriterion, 17> searchInfo;     ///< numeric range
    std::array<SearchCriterion, 10> searchScope;    ///< numeric range
    bool matchCase = false;                         ///< text criteria compare keyword and text with regard to case
    bool matchWord = false;                         ///< text criteria need the whole value to equal the text
};

/// The criteria of this process; nothing checked and both options off until the search
/// dialog first loads its settings.
SearchCriteria& searchCriteria();

/// The keyword's value, read as a number (0 when absent or not a number), matches when
/// both bounds are empty and it is above 0, when only the low bound is filled and it
/// equals that bound, or when it lies within the bounds, both included.
bool MatchNumericCriterion(const QString& keyword, const QString& keywordText, int value, int valueHigh);

/// The keyword's value (found with regard to case when matchCase) equals the text
/// (matchWord) or contains it, with regard to case when matchCase.
bool MatchTextCriterion(const QString& keyword, const QString& keywordText, const QString& criterionText,
                        bool matchCase, bool matchWord);

/// Whether a keyword text satisfies every checked criterion (true when none is checked).
bool MatchesKeywordText(const SearchCriteria& criteria, const QString& keywordText);

/// Whether the listing shows a file while the search filter is on: a taggable image whose
/// keyword text satisfies every checked criterion. Reads the file's description only,
/// never its pixels. A file that cannot be read fails the filter; it never stops the
/// listing that asks.
bool MatchesSearch(const QString& path);
bool MatchesSearch(const QString& path, const SearchCriteria& criteria);
/// The same for a taggable image already read: its keyword text, and whether its headers
/// could be read at all.
bool MatchesReadImage(const QString& keywordText, bool readable, const SearchCriteria& criteria);

} // namespace metadata
