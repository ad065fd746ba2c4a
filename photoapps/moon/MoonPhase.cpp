/*
 * Computes the moon's age and phase step for a date, and reads dates from text. Dates travel as a
 * double counting days, so an age is the difference to a fixed new moon, wrapped by FloatMod into
 * one lunation. MoonPhaseIndex cuts that age to whole days and looks up the step in a table.
 * ParseDateText produces the same kind of value from user text, and answers with an empty optional
 * when a part does not fit.
 */
#include "photoapps/moon/MoonPhase.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace photoapps::moon {

namespace {

// QDate::toJulianDay() of 30 December 1899, day 0 of date values.
constexpr qint64 kDayZero = 2415019;

// Index of each whole day of age (0..29).
constexpr std::array<int, 30> kPhaseOfDay
    = {0, 1, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 4, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 7, 7, 7, 7, 0};

double referenceNewMoon()
{
    return DateValue(QDate(1998, 11, 18), QTime(21, 36));
}

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Two-digit years fall in 1930..2029, as the desktop's date conversion has always read them.
int fullYear(int year, int digits)
{
    // The count is of typed digits, not of the value's size: "26" becomes 2026, while "0026" stays
    // year 26. With two digits, 29 gives 2029 and 30 gives 1930.
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// "2026", "2026 10:15:00 PM", "26 22:15": the year and the time of day.
std::optional<std::pair<int, QTime>> yearAndTime(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{1,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int year = fullYear(m.captured(1).toInt(), int(m.capturedLength(1)));
    if (m.captured(2).isEmpty())
        return std::make_pair(year, QTime(0, 0));
    int hour = m.captured(2).toInt();
    const QString half = m.captured(5).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 10 PM is 22.
        hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    // Absent seconds are an empty capture, which toInt() reads as 0.
    const QTime time(hour, m.captured(3).toInt(), m.captured(4).toInt());
    if (!time.isValid())
        return std::nullopt;
    return std::make_pair(year, time);
}

} // namespace

double DateValue(const QDate& date, const QTime& time)
{
    // Noon on 31 December 1899 gives 1 + 0.5 = 1.5.
    return double(date.toJulianDay() - kDayZero) + time.msecsSinceStartOfDay() / 86400000.0;
}

double DateValue(const QDateTime& when)
{
    return DateValue(when.date(), when.time());
}

double FloatMod(double x, double y)
{
    if (x == 0)
        return 0;
    // floor() rounds towards minus infinity, so a negative x also lands in the range from 0 to y.
    // One day before the reference new moon, x = -1 gives -1 + 29.53058867 = 28.53058867.
    return x - std::floor(x / y) * y;
}

float MoonAge(double date)
{
    return static_cast<float>(FloatMod(date - referenceNewMoon(), kSynodicMonth));
}

int MoonPhaseIndex(double date)
{
    const int day = int(std::floor(MoonAge(date)));
    // An age of 7.4 is day 7 and gives step 2. The clamp keeps the index inside the 30 entries.
    return kPhaseOfDay[size_t(std::clamp(day, 0, 29))];
}

std::optional<double> ParseDateText(const QString& text, const QString& order)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() < 3)
        return std::nullopt;
    QString dayText, monthText, yearText;
    const QString letters = order.toLower();
    // With "dmy", "18/11/1998" gives day 18 and month 11. Parts after the third are ignored, and a
    // letter missing from order leaves its text empty, which fails the checks below.
    for (int k = 0; k < 3 && k < letters.size(); ++k) {
        if (letters[k] == QLatin1Char('d'))
            dayText = parts[k];
        else if (letters[k] == QLatin1Char('m'))
            monthText = parts[k];
        else if (letters[k] == QLatin1Char('y'))
            yearText = parts[k];
    }
    const auto month = wholeNumber(monthText);
    const auto day = wholeNumber(dayText);
    const auto yearTime = yearAndTime(yearText);
    if (!month || *month < 1 || *month > 12 || !day || !yearTime)
        return std::nullopt;
    // The day has no range test of its own; QDate rejects one the month does not have, such as 31
    // in February.
    const QDate date(yearTime->first, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return DateValue(date, yearTime->second);
}

} // namespace photoapps::moon
