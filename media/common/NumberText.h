#pragma once

#include <QString>
#include <optional>

namespace media {

/// The leading number of a text, as the windows' number boxes read it: blanks skipped,
/// a sign, digits with one decimal point, an exponent; 0 when the text starts otherwise.
double LeadingNumber(const QString& text);

/// Rounds to the nearest whole number, a half to the even neighbour.
long long RoundHalfEven(double value);

/// A whole number of 16 bits from a number text ("12.5" gives 12, "-5" gives -5); empty
/// when the text is no number or lies outside -32768..32767.
std::optional<int> ToInt16(const QString& text);

/// `value` limited to the 32-bit range, so that a huge typed number never overflows.
qint32 ClampToInt32(long long value);

/// A number as the user's locale writes it, with no trailing zeros (2.5, 3).
QString LocaleNumber(double value);

/// The capture file of the capture windows, `baseName` in the user's private data folder
/// (made when missing).
QString CaptureFilePath(const QString& baseName);

} // namespace media
