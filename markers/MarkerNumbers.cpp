#include "markers/MarkerNumbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace markers::numbers {

QByteArray FileDouble(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QByteArrayLiteral("0");
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return QByteArray(buffer.data(), int(result.ptr - buffer.data()));
}

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Consumes digits from position i; true when at least one was there.
bool digits(QStringView text, qsizetype& i)
{
    const qsizetype start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i > start;
}

bool sign(QStringView text, qsizetype& i)
{
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        ++i;
        return true;
    }
    return false;
}

// A number of at most 15 digits and 22 decimals without an exponent, as nearly every one
// in a marker list is: its digits as a whole number and the power of ten are both exact
// in a double, so one division gives the correctly rounded value, the same one the full
// conversion finds. Nothing for other numbers.
std::optional<double> shortDecimal(QStringView text)
{
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    quint64 whole = 0;
    int digitCount = 0;
    int decimals = -1; // counts from the period on
    bool negative = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            negative = c == QLatin1Char('-');
        } else if (c == QLatin1Char('.')) {
            decimals = 0;
        } else {
            whole = whole * 10 + (c.unicode() - '0');
            ++digitCount;
            decimals += decimals >= 0 ? 1 : 0;
        }
    }
    decimals = qMax(decimals, 0);
    if (digitCount > 15 || decimals > 22)
        return std::nullopt;
    const double value = double(whole) / kPowersOfTen[decimals];
    return negative ? -value : value;
}

} // namespace

std::optional<double> ParseFileNumber(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    sign(text, i);
    bool mantissa = digits(text, i);
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        mantissa = digits(text, i) || mantissa;
    }
    if (!mantissa)
        return std::nullopt;
    const qsizetype mantissaEnd = i;
    qsizetype exponentStart = -1;
    if (i < text.size() && QStringLiteral("eEdD").contains(text[i])) {
        exponentStart = ++i;
        sign(text, i);
        if (!digits(text, i))
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    if (exponentStart < 0) {
        if (const std::optional<double> value = shortDecimal(text))
            return value;
    }
    // What is left is ASCII: the mantissa, then "E" and the exponent for any exponent
    // letter. A list holds tens of thousands of numbers: short ones are converted on the
    // stack.
    std::array<char, 64> stack;
    QByteArray heap;
    char* latin = stack.data();
    if (text.size() + 1 > qsizetype(stack.size())) {
        heap.resize(text.size() + 1);
        latin = heap.data();
    }
    qsizetype n = 0;
    for (qsizetype k = 0; k < text.size(); ++k)
        latin[n++] = k == mantissaEnd && exponentStart >= 0 ? 'E' : char(text[k].unicode());
    bool ok = false;
    const double value = QByteArrayView(latin, n).toDouble(&ok); // always "." as the point
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double RoundFiveDecimals(double value)
{
    return std::nearbyint(value * 1e5) / 1e5; // the default rounding mode rounds halves to even
}

} // namespace markers::numbers
