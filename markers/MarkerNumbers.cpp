#include "markers/MarkerNumbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace markers::numbers {

QByteArray fileDouble(double value)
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

} // namespace

std::optional<double> parseFileNumber(QStringView text)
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
    QByteArray latin = text.left(i).toLatin1();
    if (i < text.size() && QStringLiteral("eEdD").contains(text[i])) {
        ++i;
        const qsizetype exponentStart = i;
        sign(text, i);
        if (!digits(text, i))
            return std::nullopt;
        latin += 'E' + text.mid(exponentStart, i - exponentStart).toLatin1();
    }
    if (i != text.size())
        return std::nullopt;
    bool ok = false;
    const double value = latin.toDouble(&ok); // always "." as the point
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double roundFiveDecimals(double value)
{
    return std::nearbyint(value * 1e5) / 1e5; // the default rounding mode rounds halves to even
}

} // namespace markers::numbers
