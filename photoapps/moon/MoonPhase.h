#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace photoapps::moon {

/// Date values as the moon arithmetic counts them: local date-times without a time zone,
/// in days since 30 December 1899 with the time of day as the fraction, so that the
/// difference of two dates is a number of days whatever daylight saving does.
double DateValue(const QDate& date, const QTime& time = QTime(0, 0));
double DateValue(const QDateTime& when);

/// The mean length of a lunation in days.
inline constexpr double kSynodicMonth = 29.53058867;

/// x - floor(x / y) * y; exactly 0 for x = 0.
double FloatMod(double x, double y);

/// The moon's age in days (0 up to the synodic month) counted from the new moon of
/// 18 November 1998, 21:36; single precision, as the phase bins are cut on it.
float MoonAge(double date);

/// The phase step 0 to 7 of a date: 0 new, 2 first quarter, 4 full, 6 last quarter, the
/// odd steps the crescents and gibbous moons between them.
int MoonPhaseIndex(double date);

/// A date text of three "/"-separated parts whose meaning order names ("mdy": month,
/// day, year; letters in any case). The year part may carry a time ("2026 10:15:00 PM").
/// Empty when the text has fewer than three parts, the month is not 1 to 12, or the parts
/// name no date.
std::optional<double> ParseDateText(const QString& text, const QString& order);

} // namespace photoapps::moon
