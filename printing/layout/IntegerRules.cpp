/*
 * Carries results as double and narrows them to 16 bits only after a range check, so that a value
 * out of range raises an error instead of wrapping.
 */
#include "printing/layout/IntegerRules.h"

#include <cfenv>
#include <cmath>

#include "printing/layout/PrintError.h"

namespace printing {

namespace {

constexpr double kLow = -32768.0;
constexpr double kHigh = 32767.0;

double roundHalfEven(double value)
{
    // nearbyint follows the rounding mode; the default one is to nearest, ties to even.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return rounded;
}

qint16 checked(double whole)
{
    // Written as a negated range test so that NaN fails it too.
    if (!(whole >= kLow && whole <= kHigh))
        throw OverflowError();
    return qint16(whole);
}

} // namespace

qint16 CInt16(double value)
{
    if (!std::isfinite(value))
        throw OverflowError();
    // Rounding comes before the range check: 32767.4 passes as 32767, while 32767.5 rounds to
    // 32768 and raises.
    return checked(roundHalfEven(value));
}

qint16 Add16(int a, int b)
{
    return checked(double(a) + double(b));
}

qint16 Multiply16(int a, int b)
{
    return checked(double(a) * double(b));
}

qint16 Divide16(double dividend, double divisor)
{
    if (!std::isfinite(dividend) || !std::isfinite(divisor))
        throw OverflowError();
    // Rounding first changes results: 7.5 / 2.5 becomes 8 / 2 = 4, not 3.
    const double a = roundHalfEven(dividend);
    const double b = roundHalfEven(divisor);
    if (b == 0)
        throw DivisionByZeroError();
    return checked(std::trunc(a / b));
}

qint16 PageCount(int items, int perPage)
{
    if (perPage <= 0)
        throw DivisionByZeroError();
    // 31 items at 30 per page give 1 + 1 = 2 pages.
    return checked(double(items / perPage + (items % perPage ? 1 : 0)));
}

} // namespace printing
