#pragma once

#include <QString>
#include <optional>

namespace metadata {

/// Number forms shared by the tag decoders. Quotients are worked out exactly on the
/// stored integers, so 2675/1000 rounds to 2.68 as a person would expect, not to the
/// 2.67 that a binary double would give. Every function answers std::nullopt for a zero
/// denominator; callers turn that into an empty value.

/// n/d with exactly `decimals` decimals and at least `minIntDigits` digits before the
/// separator, a half going away from zero; the decimal separator is the locale's.
std::optional<QString> FormatRatio(qint64 n, qint64 d, int decimals, int minIntDigits = 1);

/// n/d rounded to a whole number, a half going to the even neighbour.
std::optional<qint64> RoundHalfEven(qint64 n, qint64 d);

/// n/d rounded to a whole number, a half going away from zero.
std::optional<qint64> RoundHalfAway(qint64 n, qint64 d);

/// A whole number with leading zeros up to `digits` (after the sign); longer ones whole.
QString PadNumber(qint64 value, int digits);

/// The shortest form of x with at most 15 significant digits, no trailing zeros, and the
/// locale's decimal separator where a fraction remains: 600 * 0.1 gives "60".
QString ShortestNumber(double x);

/// Whether a value fits a 16-bit signed whole number.
inline bool FitsInt16(qint64 v)
{
    return v >= -32768 && v <= 32767;
}

} // namespace metadata
