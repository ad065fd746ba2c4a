#include "platform/text/GeneralDate.h"

#include <QRegularExpression>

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

QString formatGeneralDate(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(when.time(), longTimeFormatWithoutZone(locale));
}

} // namespace platform
