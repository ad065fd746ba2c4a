/*
 * Checks NthField, which cuts a string at a delimiter and returns the field with a given number,
 * counted from 0. The table fixes the edge cases, above all when the result is an empty string and
 * when it is the words "NOT FOUND".
 */
#include <gtest/gtest.h>

#include "metadata/text/NthField.h"

using metadata::NthField;

namespace {

struct NthFieldCase
{
    const char* text;
    // Zero-based; a negative number is taken as 1, so -5 on "a;b;c" gives "b", not the first
    // field.
    int n;
    const char* delimiter;
    const char* expected;
};

class NthFieldTable : public testing::TestWithParam<NthFieldCase>
{
};

TEST_P(NthFieldTable, GivesTheNthFieldOrNotFound)
{
    const NthFieldCase& c = GetParam();
    EXPECT_EQ(NthField(QString::fromUtf8(c.text), c.n, QString::fromUtf8(c.delimiter)), QString::fromUtf8(c.expected))
        << "text=" << c.text << " n=" << c.n;
}

INSTANTIATE_TEST_SUITE_P(Fields, NthFieldTable,
                         testing::Values(NthFieldCase{"a;b;c", 0, ";", "a"}, NthFieldCase{"a;b;c", 1, ";", "b"},
                                         NthFieldCase{"a;b;c", 2, ";", "c"},
                                         NthFieldCase{"a;b;c", 3, ";", "NOT FOUND"}, // past the last field
                                         NthFieldCase{"a;;b", 1, ";", ""},        // an empty field is not a missing one
                                         NthFieldCase{"a;", 1, ";", "NOT FOUND"}, // text ending with the n-th delimiter
                                         NthFieldCase{"abc", 0, ";", "abc"},
                                         NthFieldCase{"abc", 1, ";", "NOT FOUND"}, // no delimiter at all
                                         NthFieldCase{";a", 0, ";", ""},
                                         NthFieldCase{"a;b;c", -5, ";", "b"}, // a negative number counts as 1
                                         NthFieldCase{"", 0, ";", ""},
                                         NthFieldCase{"x A y a z", 1, "a", " z"}, // case-sensitive delimiter
                                         NthFieldCase{"/home/ann/p 1.jpg 40.5 -80.1 1200", 2, " ", "40.5"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(NthField, SplitsTheFullImagePatternList)
{
    const QString patterns = QStringLiteral("*.AWD;*.BMP;*.CAL");
    EXPECT_EQ(NthField(patterns, 2, QStringLiteral(";")), QStringLiteral("*.CAL"));
}

} // namespace
