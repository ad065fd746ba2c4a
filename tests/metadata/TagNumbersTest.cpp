/*
 * Checks the number helpers behind the tag values: exact rounding of integer ratios, zero padding,
 * short decimal output and the locale's separator. FormatRatio and the two rounding functions run
 * over tables of cases and return an optional that is empty for a zero denominator. The expected
 * texts use a point, so they depend on the process-wide default locale, which one test changes and
 * puts back.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "metadata/tags/TagNumbers.h"

using namespace metadata;

namespace {

struct RatioCase
{
    qint64 n, d;
    // The second number pads the whole part with zeros and never cuts it: with 3, 90.5 gives
    // "090.50" and 1234.56 stays as it is.
    int decimals, minIntDigits;
    const char* expected; // nullptr: no value
};

class FormatRatioTable : public testing::TestWithParam<RatioCase>
{
};

TEST_P(FormatRatioTable, RoundsHalfAwayFromZeroOnTheExactQuotient)
{
    const RatioCase& c = GetParam();
    const auto got = FormatRatio(c.n, c.d, c.decimals, c.minIntDigits);
    if (!c.expected)
        EXPECT_FALSE(got.has_value()) << c.n << "/" << c.d;
    else
        EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.expected)) << c.n << "/" << c.d;
}

// Halves move away from zero on either side: 5/-4 is -1.25 and gives "-1.3" at one decimal.
INSTANTIATE_TEST_SUITE_P(Ratios, FormatRatioTable,
                         testing::Values(RatioCase{28, 10, 1, 1, "2.8"}, RatioCase{580, 100, 2, 1, "5.80"},
                                         RatioCase{2675, 1000, 2, 1, "2.68"}, // a binary double would round down
                                         RatioCase{-2675, 1000, 2, 1, "-2.68"}, RatioCase{5, -4, 1, 1, "-1.3"},
                                         RatioCase{1, 3, 4, 1, "0.3333"},
                                         RatioCase{-1, 1000, 2, 1, "0.00"}, // no sign on a value that rounds to nothing
                                         RatioCase{9050, 100, 2, 3, "090.50"}, RatioCase{2500, 100, 2, 3, "025.00"},
                                         RatioCase{123456, 100, 2, 3, "1234.56"},
                                         RatioCase{4294967295LL, 1, 4, 1, "4294967295.0000"},
                                         RatioCase{1, 0, 2, 1, nullptr}, RatioCase{0, 0, 2, 1, nullptr}));

struct WholeCase
{
    qint64 n, d;
    qint64 halfEven, halfAway;
};

class RoundingTable : public testing::TestWithParam<WholeCase>
{
};

TEST_P(RoundingTable, HalvesGoEvenOrAway)
{
    const WholeCase& c = GetParam();
    EXPECT_EQ(RoundHalfEven(c.n, c.d).value(), c.halfEven) << c.n << "/" << c.d;
    EXPECT_EQ(RoundHalfAway(c.n, c.d).value(), c.halfAway) << c.n << "/" << c.d;
}

// The modes part where the lower neighbour is even: 46.5 gives 46 or 47, while 47.5 gives 48 both
// ways.
INSTANTIATE_TEST_SUITE_P(Halves, RoundingTable,
                         testing::Values(WholeCase{465, 10, 46, 47}, WholeCase{475, 10, 48, 48},
                                         WholeCase{25, 10, 2, 3}, WholeCase{-25, 10, -2, -3},
                                         WholeCase{2642, 100, 26, 26}, WholeCase{1234, 10, 123, 123},
                                         WholeCase{7, 1, 7, 7}));

TEST(Rounding, ZeroDenominatorHasNoValue)
{
    EXPECT_FALSE(RoundHalfEven(5, 0).has_value());
    EXPECT_FALSE(RoundHalfAway(0, 0).has_value());
}

TEST(PadNumber, LeadingZerosUpToTheLengthAndLongerNumbersWhole)
{
    EXPECT_EQ(PadNumber(3, 5), "00003");
    EXPECT_EQ(PadNumber(123456, 5), "123456");
    EXPECT_EQ(PadNumber(-5, 3), "-005");
    EXPECT_EQ(PadNumber(0, 2), "00");
}

TEST(ShortestNumber, FifteenDigitsAtMostNoTrailingZeros)
{
    EXPECT_EQ(ShortestNumber(600 * 0.1), "60");
    EXPECT_EQ(ShortestNumber(5 * 0.1), "0.5");
    EXPECT_EQ(ShortestNumber(10 * 0.1), "1");
    EXPECT_EQ(ShortestNumber(4 * 0.1), "0.4");
}

TEST(TagNumbers, TheDecimalSeparatorIsTheLocales)
{
    // A default-built QLocale holds the default of this moment, so it can restore it after the
    // switch to German.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatRatio(9050, 100, 2, 3).value(), "090,50");
    EXPECT_EQ(ShortestNumber(5 * 0.1), "0,5");
    QLocale::setDefault(before);
    EXPECT_EQ(FormatRatio(9050, 100, 2, 3).value(), "090.50");
}

} // namespace
