#pragma once

#include <QByteArray>

/// Numbers in the texts hosts and controls exchange: always with a period, whatever the
/// user's locale, and read the way the C library's atof and atol read them (leading blanks
/// and a sign accepted, reading stops at the first character that does not fit, no number
/// is 0).
namespace mapcontrols::cnum {

/// maxChars < 0: the whole text (up to a NUL).
double ToDouble(const QByteArray& text, qsizetype maxChars = -1);
/// Out-of-range values are clamped to the 32-bit range.
qint32 ToInt(const QByteArray& text, qsizetype maxChars = -1);
/// printf("%.*f") in the C locale.
QByteArray FormatFixed(double value, int decimals);
/// printf-style formatting in the C locale.
QByteArray Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
/// The integer part toward zero, held inside the 32-bit range (out of range or not a
/// number gives 0, so junk input never becomes undefined behaviour).
qint32 TruncToInt(double value);

} // namespace mapcontrols::cnum
