/*
 * Checks the general date text in two locales, and that pinning the time zone through TZ changes
 * no local time.
 */
#include <QFileInfo>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "platform/text/GeneralDate.h"

using platform::FormatGeneralDate;

namespace {

TEST(GeneralDate, ShortDateBlankLongTimeWithoutZone)
{
    const QDateTime when(QDate(2004, 3, 5), QTime(14, 7, 9), Qt::UTC);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString text = FormatGeneralDate(when, us);
    // The date part is taken from the locale itself, since its short format may differ between Qt
    // releases. The time is fixed: 14:07:09 becomes 2:07:09 PM here and stays 14:07:09 in German.
    EXPECT_EQ(text, us.toString(when.date(), QLocale::ShortFormat) + " 2:07:09 PM");
    EXPECT_FALSE(text.contains("UTC"));

    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormatGeneralDate(when, german), german.toString(when.date(), QLocale::ShortFormat) + " 14:07:09");
}

// The zone named in TZ is the one the C library reads without it: local times and Qt's
// system zone stay what they were; a TZ already set is left alone.
TEST(GeneralDate, PinnedTimeZoneGivesTheSameLocalTimes)
{
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        GTEST_SKIP() << "no /etc/localtime";
    const QByteArray oldTz = qgetenv("TZ");
    // Kept apart from the value, because qgetenv() gives an empty result both for an unset and for
    // an empty variable.
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    // Spread over winter and summer, so that a zone with the right base offset but wrong daylight
    // saving would show.
    const QList<qint64> instants = {0, 1080000000, 1088640000, 1700000000, 1719792000};
    const auto offsets = [&] {
        QList<int> result;
        for (qint64 t : instants)
            result << QDateTime::fromSecsSinceEpoch(t).offsetFromUtc();
        return result;
    };

    // The offsets to compare with must be taken without TZ, and pinning acts only while it is
    // unset.
    qunsetenv("TZ");
    const QList<int> unpinned = offsets();
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    platform::PinLocalTimeZone();
    EXPECT_EQ(qgetenv("TZ"), ":/etc/localtime");
    EXPECT_EQ(offsets(), unpinned);
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), zone);

    qputenv("TZ", "Asia/Kolkata");
    platform::PinLocalTimeZone();
    EXPECT_EQ(qgetenv("TZ"), "Asia/Kolkata");

    if (hadTz)
        qputenv("TZ", oldTz);
    else
        qunsetenv("TZ");
}

} // namespace
