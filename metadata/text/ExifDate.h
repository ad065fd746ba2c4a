#pragma once

#include <QString>

namespace metadata {

/// EXIF "year:month:day hour:minute:second" as "Mar 05,2004  2:07:09 PM": a month
/// name, the day, a comma, the year, two blanks and a 12-hour time. Works on character
/// positions only and never fails: short or malformed text gives short or odd parts.
QString FormatExifDateTime(const QString& value);

/// EXIF "year:month:day ..." as "month/day/year", numeric.
QString FormatExifDate(const QString& value);

} // namespace metadata
