// Windows-1252 at the controls' interfaces, and numbers with a period in any locale.
#include <cmath>
#include <gtest/gtest.h>

#include "mapcontrols/common/AnsiText.h"
#include "mapcontrols/common/CNumbers.h"
#include "support/CommaLocale.h"

using namespace mapcontrols;

struct AnsiCase
{
    const char* name;
    QString unicode;
    QByteArray ansi;
};

class AnsiConversion : public testing::TestWithParam<AnsiCase>
{
};

TEST_P(AnsiConversion, ConvertsToAnsi)
{
    // Both sides go through hex so that a failure shows byte values instead of unprintable
    // characters.
    EXPECT_EQ(ansi::FromUnicode(GetParam().unicode).toHex(' '), GetParam().ansi.toHex(' '));
}

// The euro sign is U+20AC but the single byte 80 in Windows-1252, so copying the low byte would be
// wrong. A plain e followed by U+0301 is composed first and becomes the one byte E9. The emoji
// takes two UTF-16 units, yet yields one question mark and not two.
INSTANTIATE_TEST_SUITE_P(Cases, AnsiConversion,
                         testing::Values(AnsiCase{"Ascii", QStringLiteral("Mount Washington"), "Mount Washington"},
                                         AnsiCase{"Latin1", QStringLiteral("Caf\u00E9 \u00DF"), "Caf\xE9 \xDF"},
                                         AnsiCase{"WindowsOnly", QStringLiteral("\u20AC\u2019\u0160\u0178"),
                                                  "\x80\x92\x8A\x9F"},
                                         AnsiCase{"ComposedFirst", QStringLiteral("Cafe\u0301"), "Caf\xE9"},
                                         AnsiCase{"Unmappable", QStringLiteral("\u4E2D\u0416"), "??"},
                                         AnsiCase{"OutsideTheBasicPlane", QStringLiteral("a\U0001F600b"), "a?b"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers byte values with no Windows-1252 character as well, such as 0x81; they too must survive
// the trip to Unicode and back.
TEST(AnsiText, EveryByteComesBackUnchanged)
{
    QByteArray all;
    // Starts at 1 because a zero byte ends the text, as the last check shows: five bytes with a
    // zero in the middle give just "ab".
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(ansi::FromUnicode(ansi::ToUnicode(all)), all);
    EXPECT_EQ(ansi::ToUnicode(QByteArray("ab\0cd", 5)), "ab");
}

// No single character exists for q with an acute accent. With true the leftover mark vanishes,
// while e with the same mark still composes to E9; with false the mark becomes a question mark.
TEST(AnsiText, DropsMarksThatDoNotCompose)
{
    EXPECT_EQ(ansi::FromUnicode(QStringLiteral("q\u0301e\u0301"), true), QByteArray("q\xE9"));
    EXPECT_EQ(ansi::FromUnicode(QStringLiteral("q\u0301"), false), QByteArray("q?"));
}

// Capitals are not simply 0x20 lower: FF becomes 9F, and 9A becomes 8A. F7 is the division sign
// and stays, as do DF and B5, whose capitals have no byte in this code page.
TEST(AnsiText, UpperCasesAsTheSystemDoes)
{
    EXPECT_EQ(ansi::ToUpper(QByteArray("abc xyz \xE0\xE9\xFE\xF7\xFF\x9A\x9C\x9E\xDF\xB5")),
              QByteArray("ABC XYZ \xC0\xC9\xDE\xF7\x9F\x8A\x8C\x8E\xDF\xB5"));
}

struct NumberCase
{
    const char* text;
    // The most characters to read, or -1 for the whole text.
    qsizetype maxChars;
    double asDouble;
    qint32 asInt;
};

class CNumberReading : public testing::TestWithParam<NumberCase>
{
};

// Read with a period even where the user's numbers have a comma.
TEST_P(CNumberReading, ReadsLikeTheCLibraryInTheCLocale)
{
    CommaLocale german;
    // Without a comma locale the test would pass and prove nothing, so it is skipped instead.
    if (!german.active())
        GTEST_SKIP() << "cannot make a German locale here";
    const NumberCase& c = GetParam();
    EXPECT_DOUBLE_EQ(cnum::ToDouble(c.text, c.maxChars), c.asDouble);
    EXPECT_EQ(cnum::ToInt(c.text, c.maxChars), c.asInt);
}

// Reading stops at the first character that does not fit: "1,5" gives 1, and 4 characters of
// "123456789" give 1234. The two readers differ on "1e3", which is 1000 as a double but 1 as an
// integer. An integer too large is held at 2147483647.
INSTANTIATE_TEST_SUITE_P(Cases, CNumberReading,
                         testing::Values(NumberCase{"44.27", -1, 44.27, 44}, NumberCase{"  -71.5xyz", -1, -71.5, -71},
                                         NumberCase{"+6288", -1, 6288, 6288}, NumberCase{"1,5", -1, 1, 1},
                                         NumberCase{"", -1, 0, 0}, NumberCase{"abc", -1, 0, 0},
                                         NumberCase{"123456789", 4, 1234, 1234},
                                         NumberCase{"99999999999", -1, 99999999999.0, 2147483647},
                                         NumberCase{"1e3", -1, 1000, 1}));

TEST(CNumbers, WritesAPeriodInACommaLocale)
{
    CommaLocale german;
    if (!german.active())
        GTEST_SKIP() << "cannot make a German locale here";
    // The C library's own output is checked first, so the period expected below is known to come
    // from cnum and not from a locale that never took effect.
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5"); // the locale really is in force
    EXPECT_EQ(cnum::FormatFixed(40.5, 6), "40.500000");
    EXPECT_EQ(cnum::FormatFixed(-80.0, 6), "-80.000000");
    EXPECT_EQ(cnum::FormatFixed(1234.5678, 2), "1234.57");
    EXPECT_EQ(cnum::Format("%.6f,%d,%s", 40.5, -3, "Camp"), "40.500000,-3,Camp");
}

// The fraction is cut before the range matters, so 2147483647.5 still fits. One step further,
// 2147483648.0 gives 0, not the nearest limit as ToInt does for long digit strings. Converting
// such values, NaN or infinity directly to an integer is undefined in C++, so they have to be
// caught before the cast.
TEST(CNumbers, TruncatesTowardZeroAndKeepsJunkInRange)
{
    for (const auto& [value, expected] : std::initializer_list<std::pair<double, qint32>>{{2.9, 2},
                                                                                          {-2.9, -2},
                                                                                          {2147483647.5, 2147483647},
                                                                                          {2147483648.0, 0},
                                                                                          {-2147483649.0, 0},
                                                                                          {NAN, 0},
                                                                                          {INFINITY, 0}})
        EXPECT_EQ(cnum::TruncToInt(value), expected) << value;
}
