#pragma once

#include <QtGlobal>

namespace printing {

/// The page arithmetic keeps the toolkit's integer rules, so that every printer and the
/// preview lay out the same cells: positions are 16-bit, conversions round half to even,
/// and leaving the range or dividing by zero raises a PrintError instead of wrapping.

/// The 16-bit integer of a value, a half going to the even neighbour; OverflowError()
/// outside -32768..32767 (and for values that are not numbers).
qint16 CInt16(double value);

/// Sums and products of 16-bit integers, checked like the conversion.
qint16 Add16(int a, int b);
qint16 Multiply16(int a, int b);

/// Integer division: both operands first rounded to whole numbers, the quotient
/// truncated; DivisionByZeroError() for a divisor that rounds to 0, OverflowError()
/// when the quotient does not fit 16 bits.
qint16 Divide16(double dividend, double divisor);

/// Items over items per page, rounded up to whole pages; 0 items give 0 pages.
qint16 PageCount(int items, int perPage);

} // namespace printing
