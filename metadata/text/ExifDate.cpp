/*
 * Rewrites EXIF dates for display by cutting fields at fixed positions and joining them in a new
 * order. The long form adds a month name and a 12-hour clock; the short form only rearranges the
 * digits.
 */
#include "metadata/text/ExifDate.h"

#include "metadata/text/LeadingNumber.h"

#include <array>

namespace metadata {

namespace {

struct ExifFields
{
    QString year, month, day, hour, minute, second;
};

// Fields by their fixed positions; separators are not looked at.
ExifFields cutFields(const QString& value)
{
    // Reading past the end of a short text gives empty fields, so no length check is needed.
    return {value.mid(0, 4), value.mid(5, 2), value.mid(8, 2), value.mid(11, 2), value.mid(14, 2), value.mid(17, 2)};
}

QString monthName(const QString& month)
{
    static const std::array<const char*, 12> names
        = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The month must have two digits: "03" gives Mar, while "3" or "13" is returned unchanged.
    for (int i = 0; i < 12; ++i)
        if (month == QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')))
            return QString::fromLatin1(names[i]);
    return month;
}

} // namespace

QString FormatExifDateTime(const QString& value)
{
    const ExifFields f = cutFields(value);
    const int v = static_cast<int>(LeadingNumber(f.hour));
    QString hour = f.hour;
    QString suffix = QStringLiteral("AM");
    // "10" and "11" stay as they are with AM. An empty hour counts as 0 and lands here too,
    // leaving the hour blank.
    if (v < 10) {
        hour = f.hour.mid(1, 1); // the leading zero goes: "00" reads 0, "09" reads 9
    } else if (v >= 12) {
        suffix = QStringLiteral("PM");
        // Noon keeps its 12 with PM; 14 becomes 2.
        if (f.hour != QLatin1String("12"))
            hour = QString::number(v - 12);
    }
    return monthName(f.month) + QLatin1Char(' ') + f.day + QLatin1Char(',') + f.year + QLatin1String("  ") + hour
        + QLatin1Char(':') + f.minute + QLatin1Char(':') + f.second + QLatin1Char(' ') + suffix;
}

QString FormatExifDate(const QString& value)
{
    const ExifFields f = cutFields(value);
    return f.month + QLatin1Char('/') + f.day + QLatin1Char('/') + f.year;
}

} // namespace metadata
