#include <gtest/gtest.h>

#include "platform/text/GeneralDate.h"

using platform::formatGeneralDate;

namespace {

TEST(GeneralDate, ShortDateBlankLongTimeWithoutZone)
{
    const QDateTime when(QDate(2004, 3, 5), QTime(14, 7, 9), Qt::UTC);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString text = formatGeneralDate(when, us);
    EXPECT_EQ(text, us.toString(when.date(), QLocale::ShortFormat) + " 2:07:09 PM");
    EXPECT_FALSE(text.contains("UTC"));

    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(formatGeneralDate(when, german), german.toString(when.date(), QLocale::ShortFormat) + " 14:07:09");
}

} // namespace
