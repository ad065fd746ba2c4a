/*
 * Runs each stored date through both formatters, the long date with time and the short date, and
 * compares the exact text. Malformed input is part of the table, since the formatters still return
 * text for it.
 */
#include <gtest/gtest.h>

#include "metadata/text/ExifDate.h"

using namespace metadata;

namespace {

// One input with the text expected from FormatExifDateTime and from FormatExifDate.
struct DateCase
{
    const char* input;
    const char* dateTime;
    const char* date;
};

class ExifDateTable : public testing::TestWithParam<DateCase>
{
};

TEST_P(ExifDateTable, FormatsByPosition)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(FormatExifDateTime(QString::fromUtf8(c.input)), QString::fromUtf8(c.dateTime)) << c.input;
    EXPECT_EQ(FormatExifDate(QString::fromUtf8(c.input)), QString::fromUtf8(c.date)) << c.input;
}

// Hour 14 becomes 2 PM, 12 stays 12 PM, and 09 loses its zero while minutes and seconds keep
// theirs. An empty input leaves just the fixed punctuation. The lambda names each case by its
// index, because test names cannot contain the blanks and colons of the inputs.
INSTANTIATE_TEST_SUITE_P(
    Dates, ExifDateTable,
    testing::Values(DateCase{"2004:03:05 14:07:09", "Mar 05,2004  2:07:09 PM", "03/05/2004"},
                    DateCase{"2004:12:31 00:15:00", "Dec 31,2004  0:15:00 AM", "12/31/2004"}, // after midnight reads 0
                    DateCase{"2004:06:01 12:00:00", "Jun 01,2004  12:00:00 PM", "06/01/2004"},
                    DateCase{"2004:06:01 11:59:59", "Jun 01,2004  11:59:59 AM", "06/01/2004"},
                    DateCase{"2004:06:01 09:05:00", "Jun 01,2004  9:05:00 AM", "06/01/2004"},
                    DateCase{"2004:06:01 23:00:00", "Jun 01,2004  11:00:00 PM", "06/01/2004"},
                    DateCase{"2004:13:01 10:00:00", "13 01,2004  10:00:00 AM", "13/01/2004"}, // no such month: kept
                    DateCase{"2004:00:01 10:00:00", "00 01,2004  10:00:00 AM", "00/01/2004"},
                    DateCase{"2004:03:05", "Mar 05,2004  :: AM", "03/05/2004"}, // no time part
                    DateCase{"", " ,  :: AM", "//"},
                    DateCase{"2004:03:05 14:07:09 trailing", "Mar 05,2004  2:07:09 PM", "03/05/2004"},
                    DateCase{"2004-03-05T14.07.09", "Mar 05,2004  2:07:09 PM", "03/05/2004"}), // separators ignored
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
