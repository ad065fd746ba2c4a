#include "platform/text/GeneralDate.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <ctime>

namespace platform {

namespace {

// A locale's long time format may name the time zone ("t", "tt", "ttt"); the general
// date never shows one, so the token and the blank before it go.
QString longTimeFormatWithoutZone(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zoneToken(QStringLiteral("\\s*\\bt+\\b"));
    format.remove(zoneToken);
    return format.trimmed();
}

} // namespace

QString FormatGeneralDate(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(when.time(), longTimeFormatWithoutZone(locale));
}

void PinLocalTimeZone()
{
    // ":" + a zone file is the C library's own form for "this file"; the zone it names is the
    // one it would read without TZ, and Qt takes this value as the system zone too.
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace platform
