/*
 * Table tests for the three functions that work on keyword text in memory: looking up a value,
 * setting a value and normalizing line ends. The text is a series of "keyword=value" lines, and
 * each row gives an input with the exact string that must come back. The last test runs lookup and
 * setting over a very long text without any equals sign. No picture file is involved.
 */
#include <gtest/gtest.h>

#include "metadata/keywords/KeywordText.h"

using namespace metadata;

namespace {

const QString kLatLong = QStringLiteral("Lat=40.1\r\nLong=-79.9\r\n");

struct LookupCase
{
    const char* name;
    QString keyword;
    QString text;
    // Handed to GetKeywordValue as its third argument: true makes letter case count, so "lat" no
    // longer finds "Lat".
    bool exact;
    QString expected;
};

class GetKeywordValueTable : public testing::TestWithParam<LookupCase>
{
};

TEST_P(GetKeywordValueTable, FindsTheFirstMatchingLine)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(GetKeywordValue(c.keyword, c.text, c.exact), c.expected) << c.name;
}

// A line runs to its LF, but the value stops at the first CR inside it: "Note=a\rb\r\n" gives "a".
// Only the first equals sign separates, so "Formula=a=b" gives "a=b". An absent keyword and an
// empty value both give an empty string, so a caller cannot tell them apart by the result. The
// tests are named by index because the descriptions hold blanks and commas, which gtest does not
// allow in names.
INSTANTIATE_TEST_SUITE_P(
    Lookups, GetKeywordValueTable,
    testing::Values(LookupCase{"case-insensitive by default", "lat", kLatLong, false, "40.1"},
                    LookupCase{"exact compare", "lat", kLatLong, true, ""},
                    LookupCase{"exact compare, same case", "Long", kLatLong, true, "-79.9"},
                    LookupCase{"blanks around keyword and value", "Lat", "Lat = 40.1\r\n", false, "40.1"},
                    LookupCase{"value holding equals signs", "Formula", "Formula=a=b\r\n", false, "a=b"},
                    LookupCase{"first line wins", "Name", "Name=Ann\r\nName=Bob\r\n", false, "Ann"},
                    LookupCase{"no line break at all", "Lat", "Lat=5", false, "5"},
                    LookupCase{"absent keyword", "Elevation", kLatLong, false, ""},
                    LookupCase{"empty value reads like an absent one", "Name", "Name=\r\n", false, ""},
                    LookupCase{"lone LF line ends", "Long", "Lat=1\nLong=2\n", false, "2"},
                    LookupCase{"a line without equals is ignored", "Lat", "Holiday\r\nLat=3\r\n", false, "3"},
                    LookupCase{"tabs are not blanks", "Lat", "\tLat=3\r\n", false, ""},
                    LookupCase{"value cut before its CR", "Note", "Note=a\rb\r\n", false, "a"},
                    LookupCase{"blank before the CR goes too", "Note", "Note= a \r\n", false, "a"},
                    LookupCase{"a prefix is not a match", "Lat", "Latitude=10\r\n", false, ""}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::to_string(info.index); });

struct SetCase
{
    const char* name;
    QString keyword;
    QString value;
    QString text;
    QString expected;
};

// Compares the whole returned text, so a change to another line, to its line end or to the
// spelling of an existing keyword fails the row.
class SetKeywordValueTable : public testing::TestWithParam<SetCase>
{
};

TEST_P(SetKeywordValueTable, ChangesOnlyWhatItMust)
{
    const SetCase& c = GetParam();
    EXPECT_EQ(SetKeywordValue(c.keyword, c.value, c.text), c.expected) << c.name;
}

// A replacement starts right after the equals sign and ends with the old value: in "Lat =  40  "
// the two blanks before 40 go and the two after it stay, giving "Lat =7  ". If there is no old
// value, the new one is inserted straight after the equals sign. A keyword not found is appended
// with CR LF, and a line break is put in front only if the text does not already end with one; a
// lone LF counts as an ending and is not converted.
INSTANTIATE_TEST_SUITE_P(
    Sets, SetKeywordValueTable,
    testing::Values(
        SetCase{"only the matching line changes", "Lat", "41", "Latitude=10\r\nLat=40\r\n",
                "Latitude=10\r\nLat=41\r\n"},
        SetCase{"same value in other case keeps the text", "Name", "ANN", "Name = ann \r\n", "Name = ann \r\n"},
        SetCase{"empty text", "Lat", "40", "", "Lat=40\r\n"},
        SetCase{"text ending without a line break", "Long", "2", "Lat=1", "Lat=1\r\nLong=2\r\n"},
        SetCase{"text ending with LF", "Long", "2", "Lat=1\n", "Lat=1\nLong=2\r\n"},
        SetCase{"empty value is filled in place", "Name", "Ann", "Name=\r\nX=1\r\n", "Name=Ann\r\nX=1\r\n"},
        SetCase{"empty value keeps what followed the equals", "Name", "Ann", "Name=  \r\n", "Name=Ann  \r\n"},
        SetCase{"blanks before the old value are replaced, after it kept", "Lat", "7", "Lat =  40  \r\n",
                "Lat =7  \r\n"},
        SetCase{"keyword matched without regard to case", "LAT", "7", "lat=40\r\n", "lat=7\r\n"},
        SetCase{"new line keeps the caller's keyword and value", "My Key", " v ", "A=1\r\n", "A=1\r\nMy Key= v \r\n"},
        SetCase{"later lines are untouched", "A", "9", "A=1\r\nB=2\nC=3", "A=9\r\nB=2\nC=3"}),
    [](const testing::TestParamInfo<SetCase>& info) { return std::to_string(info.index); });

struct NormalizeCase
{
    const char* name;
    QString input;
    QString expected;
};

class NormalizeTable : public testing::TestWithParam<NormalizeCase>
{
};

// NormalizeKeywordText both alters its argument and returns the result, so the two are checked
// separately.
TEST_P(NormalizeTable, EndsEveryLineWithCrLf)
{
    const NormalizeCase& c = GetParam();
    // A copy, because the parameter is const and the function changes what it is given.
    QString text = c.input;
    const QString result = NormalizeKeywordText(text);
    EXPECT_EQ(result, c.expected) << c.name;
    EXPECT_EQ(text, c.expected) << c.name << " (caller's text)";
}

// The explicit length of 10 covers seven characters, the two written NULs and the literal's own
// terminator; without it fromUtf16 would stop at the first NUL. Even an empty text gains one CR
// LF, while a text already ending in CR LF gains nothing.
INSTANTIATE_TEST_SUITE_P(Normalize, NormalizeTable,
                         testing::Values(NormalizeCase{"trailing NULs and lone LFs",
                                                       QString::fromUtf16(u"A=1\nB=2\0\0", 10), "A=1\r\nB=2\r\n"},
                                         NormalizeCase{"leading LF", "\nA=1", "\r\nA=1\r\n"},
                                         NormalizeCase{"empty text", "", "\r\n"},
                                         NormalizeCase{"already normal", "A=1\r\n", "A=1\r\n"},
                                         NormalizeCase{"lone CR stays", "A=1\rB=2\r\n", "A=1\rB=2\r\n"}),
                         [](const testing::TestParamInfo<NormalizeCase>& info) { return std::to_string(info.index); });

// A description of many lines none of which holds an "=" (a pasted log, a crafted file):
// the lookup still finds a keyword at the very end, and setting one still appends it.
TEST(KeywordText, ManyLinesWithoutAnEqualsSign)
{
    // 200000 lines of six characters make 1.2 million characters that the lookup has to pass
    // before it reaches the end.
    QString text;
    for (int i = 0; i < 200000; ++i)
        text += QStringLiteral("line\r\n");
    EXPECT_EQ(GetKeywordValue("Lat", text), "");
    const QString withLat = text + QStringLiteral("Lat = 40.1\r\n");
    EXPECT_EQ(GetKeywordValue("lat", withLat), "40.1");
    EXPECT_EQ(SetKeywordValue("Lat", "41", withLat),
              text + QStringLiteral("Lat =41\r\n")); // blanks before the old value go
    // The text already ends with CR LF, so the new line follows directly, with no empty line
    // between.
    EXPECT_EQ(SetKeywordValue("Long", "-79.9", text), text + QStringLiteral("Long=-79.9\r\n"));
}

} // namespace
