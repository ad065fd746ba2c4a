/*
 * Checks the matching rules of the keyword search on texts made of "keyword=value" lines, each
 * ended by CR LF. It works from the bottom up: reading a number at the start of a text, then
 * testing one numeric or text criterion, then combining the checked entries of a SearchCriteria.
 * The single rules are tables of cases run by parameterized fixtures, so a failing row reports its
 * name or its text. The combined tests fill array entries by hand, and the last table covers
 * turning a field's text into the stored integer.
 */
#include <gtest/gtest.h>

#include "metadata/search/MetadataSearch.h"
#include "metadata/search/frmBrowserSearch.h"
#include "metadata/text/LeadingNumber.h"

using namespace metadata;

namespace {

struct NumberCase
{
    const char* text;
    double expected;
};

class LeadingNumberTable : public testing::TestWithParam<NumberCase>
{
};

TEST_P(LeadingNumberTable, ReadsTheNumberAtTheStart)
{
    EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(GetParam().text)), GetParam().expected) << GetParam().text;
}

// White space inside the digits is skipped, so "1 2 3" reads as 123 and not 1. D counts as an
// exponent letter like e, an exponent without digits is dropped ("3e-" gives 3), and a second
// point ends the number. A text without a number gives 0, not an error.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumberTable,
                         testing::Values(NumberCase{"4.5", 4.5}, NumberCase{"  -79.9 W", -79.9},
                                         NumberCase{"1 2 3", 123}, NumberCase{"1\t2\n3", 123},
                                         NumberCase{"2.5e2x", 250}, NumberCase{"1D3", 1000}, NumberCase{"3e", 3},
                                         NumberCase{"3e-", 3}, NumberCase{".5", 0.5}, NumberCase{"12.3.4", 12.3},
                                         NumberCase{"abc", 0}, NumberCase{"", 0}, NumberCase{"-", 0},
                                         NumberCase{"+7", 7}));

struct NumericCase
{
    const char* name;
    QString keywordText;
    // A value of -1 stands for an empty field: 4 with -1 asks for exactly 4, while 3 with 5 asks
    // for the range 3 to 5, both ends included.
    int value, valueHigh;
    bool expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of NumericCase.
void PrintTo(const NumericCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumericCriterionTable : public testing::TestWithParam<NumericCase>
{
};

TEST_P(NumericCriterionTable, Matches)
{
    const NumericCase& c = GetParam();
    EXPECT_EQ(MatchNumericCriterion("Rating", c.keywordText, c.value, c.valueHigh), c.expected) << c.name;
}

// With both fields empty a value passes if it is above 0 or exactly -1, so 0.1 and -1 match but 0
// and -2 do not. A text without the keyword fails even then.
INSTANTIATE_TEST_SUITE_P(Ranges, NumericCriterionTable,
                         testing::Values(NumericCase{"3 in 3-5", "Rating=3\r\n", 3, 5, true},
                                         NumericCase{"4.5 in 3-5", "Rating=4.5\r\n", 3, 5, true},
                                         NumericCase{"5 in 3-5", "Rating=5\r\n", 3, 5, true},
                                         NumericCase{"2 not in 3-5", "Rating=2\r\n", 3, 5, false},
                                         NumericCase{"6 not in 3-5", "Rating=6\r\n", 3, 5, false},
                                         NumericCase{"absent not in 3-5", "Place=x\r\n", 3, 5, false},
                                         NumericCase{"exactly 4", "Rating=4\r\n", 4, -1, true},
                                         NumericCase{"exactly 4.0", "Rating=4.0\r\n", 4, -1, true},
                                         NumericCase{"5 is not 4", "Rating=5\r\n", 4, -1, false},
                                         NumericCase{"both empty, above 0", "Rating=0.1\r\n", -1, -1, true},
                                         NumericCase{"both empty, -1", "Rating=-1\r\n", -1, -1, true},
                                         NumericCase{"both empty, 0", "Rating=0\r\n", -1, -1, false},
                                         NumericCase{"both empty, -2", "Rating=-2\r\n", -1, -1, false},
                                         NumericCase{"both empty, absent", "", -1, -1, false},
                                         NumericCase{"high only, -1", "Rating=-1\r\n", -1, 10, true},
                                         NumericCase{"high only, 10", "Rating=10\r\n", -1, 10, true},
                                         NumericCase{"high only, 11", "Rating=11\r\n", -1, 10, false},
                                         NumericCase{"keyword case ignored", "rating=4\r\n", 4, -1, true}));

struct TextCase
{
    const char* name;
    QString keywordText;
    bool matchCase, matchWord;
    bool expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextCriterionTable : public testing::TestWithParam<TextCase>
{
};

TEST_P(TextCriterionTable, Matches)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(MatchTextCriterion("Place", c.keywordText, "lake", c.matchCase, c.matchWord), c.expected) << c.name;
}

// Whole word means that the value as a whole equals the text: "lake" fails on "Lake Tahoe"
// although it stands there as a separate word. Match case covers the keyword's name too, so
// "place" is not found as "Place".
INSTANTIATE_TEST_SUITE_P(
    Options, TextCriterionTable,
    testing::Values(TextCase{"contains, any case", "Place=Lake Tahoe\r\n", false, false, true},
                    TextCase{"contains LAKESIDE", "Place=LAKESIDE\r\n", false, false, true},
                    TextCase{"absent keyword", "Rating=3\r\n", false, false, false},
                    TextCase{"value lacks the text", "Place=Sea\r\n", false, false, false},
                    TextCase{"whole word lake", "Place=lake\r\n", false, true, true},
                    TextCase{"whole word LAKE", "Place=LAKE\r\n", false, true, true},
                    TextCase{"whole word fails Lake Tahoe", "Place=Lake Tahoe\r\n", false, true, false},
                    TextCase{"match case, Blue lake", "Place=Blue lake\r\n", true, false, true},
                    TextCase{"match case fails Lake Tahoe", "Place=Lake Tahoe\r\n", true, false, false},
                    TextCase{"match case needs the keyword's case", "place=Blue lake\r\n", true, false, false},
                    TextCase{"match case and word", "Place=lake\r\n", true, true, true},
                    TextCase{"match case and word fails Lake", "Place=Lake\r\n", true, true, false}));

// Upper-casing turns the sharp s into SS, so "Hauptstraße 5" becomes "HAUPTSTRASSE 5" and contains
// "STRASSE". Folding character by character would miss this, since one letter becomes two. With
// match case on, the sharp s matches only itself.
TEST(MatchTextCriterion, WithoutMatchCaseBothSidesAreUpperCased)
{
    const QString text = QString::fromUtf8("Street=Hauptstra\u00dfe 5\r\n");
    EXPECT_TRUE(MatchTextCriterion("street", text, "STRASSE", false, false));
    EXPECT_TRUE(MatchTextCriterion("Street", text, "hauptstrasse 5", false, true));
    EXPECT_FALSE(MatchTextCriterion("Street", text, "STRASSE", true, false));
    EXPECT_TRUE(MatchTextCriterion("Street", text, QString::fromUtf8("stra\u00dfe"), true, false));
}

TEST(MatchesKeywordText, NothingCheckedPassesEverything)
{
    EXPECT_TRUE(MatchesKeywordText(SearchCriteria{}, ""));
    EXPECT_TRUE(MatchesKeywordText(SearchCriteria{}, "Rating=1\r\n"));
}

TEST(MatchesKeywordText, EveryCheckedCriterionMustMatch)
{
    SearchCriteria c;
    c.searchNumeric[0] = {3, 5, "Rating", {}, true};
    c.searchCharacter[2] = {0, 0, "Place", "lake", true};
    EXPECT_TRUE(MatchesKeywordText(c, "Rating=4\r\nPlace=Lake Tahoe\r\n"));
    EXPECT_FALSE(MatchesKeywordText(c, "Rating=4\r\nPlace=Sea\r\n"));
    EXPECT_FALSE(MatchesKeywordText(c, "Rating=9\r\nPlace=Lake Tahoe\r\n"));
    // Clearing the flag alone is enough: the entry keeps its keyword and text but no longer
    // counts, so the text with "Sea" that failed above now passes.
    c.searchCharacter[2].CHECKED = false;
    EXPECT_TRUE(MatchesKeywordText(c, "Rating=4\r\nPlace=Sea\r\n"));
}

// A checked entry without a keyword looks for a line whose name part is empty, such as "=7". It
// does not fall back to matching the value under some other name.
TEST(MatchesKeywordText, HiddenArraysTestTheEmptyKeyword)
{
    SearchCriteria c;
    c.searchSpectrum[74] = {7, -1, {}, {}, true};
    EXPECT_TRUE(MatchesKeywordText(c, "=7\r\n"));
    EXPECT_FALSE(MatchesKeywordText(c, "Rating=7\r\n"));
    // Starts afresh because the spectrum entry would still demand "=7" and fail the next text.
    c = SearchCriteria{};
    c.searchSample[19] = {0, 0, {}, "abc", true};
    EXPECT_TRUE(MatchesKeywordText(c, "= xabcx\r\n"));
    EXPECT_FALSE(MatchesKeywordText(c, "K=abc\r\n"));
}

TEST(MatchesKeywordText, OptionsComeFromTheCriteria)
{
    SearchCriteria c;
    c.searchCharacter[0] = {0, 0, "Place", "lake", true};
    c.matchWord = true;
    EXPECT_FALSE(MatchesKeywordText(c, "Place=Lake Tahoe\r\n"));
    c.matchWord = false;
    EXPECT_TRUE(MatchesKeywordText(c, "Place=Lake Tahoe\r\n"));
}

struct FieldCase
{
    const char* text;
    int expected;
};

class NumericFieldTable : public testing::TestWithParam<FieldCase>
{
};

TEST_P(NumericFieldTable, StoresTheRoundedLeadingNumber)
{
    EXPECT_EQ(NumericFieldValue(QString::fromLatin1(GetParam().text)), GetParam().expected) << GetParam().text;
}

// Halves round to the even neighbour (2.5 to 2, 3.5 to 4) and large values stop at the 16-bit
// limits. An empty field becomes -1, the mark the numeric criterion takes as empty, while text
// without a number becomes 0, which is a real bound.
INSTANTIATE_TEST_SUITE_P(Fields, NumericFieldTable,
                         testing::Values(FieldCase{"", -1}, FieldCase{"-1", -1}, FieldCase{"2.5", 2},
                                         FieldCase{"3.5", 4}, FieldCase{"abc", 0}, FieldCase{" 7 ", 7},
                                         FieldCase{"99999", 32767}, FieldCase{"-99999", -32768}));

} // namespace
