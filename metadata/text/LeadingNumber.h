#pragma once

#include <QString>

namespace metadata {

/// The number at the start of a text, as keyword values are read as numbers: an optional
/// sign, digits, "." as the decimal point and an optional exponent ("E" or "D"); blanks,
/// tabs and line feeds inside are skipped, and reading stops at the first character that
/// cannot continue the number. 0 when the text does not start with a number.
double LeadingNumber(const QString& text);

} // namespace metadata
