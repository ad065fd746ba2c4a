/*
 * Rounds and formats quotients with whole-number arithmetic, so no binary fraction disturbs a
 * half. FormatRatio and RoundHalfAway share scaleAway, while RoundHalfEven has its own tie rule.
 */
#include "metadata/tags/TagNumbers.h"

#include <QLocale>
#include <cmath>

namespace metadata {

namespace {

using Wide = __int128;

Wide power10(int k)
{
    Wide p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

// Expects a value that is not negative. Zero is handled apart because the loop would give an empty
// text for it.
QString wideToText(Wide v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString digits;
    while (v > 0) {
        digits.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return digits;
}

// |n|/|d| scaled by 10^decimals, a half going away from zero, with the quotient's sign.
struct Scaled
{
    Wide magnitude;
    bool negative;
};

std::optional<Scaled> scaleAway(qint64 n, qint64 d, int decimals)
{
    if (d == 0)
        return std::nullopt;
    const bool negative = (n < 0) != (d < 0);
    const Wide a = (n < 0 ? -Wide(n) : Wide(n)) * power10(decimals);
    const Wide b = d < 0 ? -Wide(d) : Wide(d);
    Wide q = a / b;
    // 2675/1000 with two decimals: 267500 / 1000 is 267 with remainder 500, and twice 500 reaches
    // 1000, so the result is 268.
    if (2 * (a % b) >= b)
        ++q;
    // A quotient that rounds to zero loses its sign, so -1/1000 gives "0.00" and not "-0.00".
    return Scaled{q, negative && q != 0};
}

QString localeDecimalPoint()
{
    return QLocale().decimalPoint();
}

} // namespace

std::optional<QString> FormatRatio(qint64 n, qint64 d, int decimals, int minIntDigits)
{
    const auto scaled = scaleAway(n, d, decimals);
    if (!scaled)
        return std::nullopt;
    const Wide unit = power10(decimals);
    QString whole = wideToText(scaled->magnitude / unit);
    while (whole.size() < minIntDigits)
        whole.prepend(QLatin1Char('0'));
    QString text = scaled->negative ? QStringLiteral("-") + whole : whole;
    if (decimals > 0) {
        QString fraction = wideToText(scaled->magnitude % unit);
        // Restores zeros lost in the remainder: 205/100 has magnitude 205, whose remainder 5 must
        // read "05".
        while (fraction.size() < decimals)
            fraction.prepend(QLatin1Char('0'));
        text += localeDecimalPoint() + fraction;
    }
    return text;
}

std::optional<qint64> RoundHalfEven(qint64 n, qint64 d)
{
    if (d == 0)
        return std::nullopt;
    const bool negative = (n < 0) != (d < 0);
    const Wide a = n < 0 ? -Wide(n) : Wide(n);
    const Wide b = d < 0 ? -Wide(d) : Wide(d);
    Wide q = a / b;
    const Wide twice = 2 * (a % b);
    // On an exact half only an odd quotient goes up: 5/2 stays 2, 7/2 becomes 4. The sign is
    // applied afterwards, so -5/2 gives -2.
    if (twice > b || (twice == b && q % 2 == 1))
        ++q;
    return qint64(negative ? -q : q);
}

std::optional<qint64> RoundHalfAway(qint64 n, qint64 d)
{
    const auto scaled = scaleAway(n, d, 0);
    if (!scaled)
        return std::nullopt;
    return qint64(scaled->negative ? -scaled->magnitude : scaled->magnitude);
}

QString PadNumber(qint64 value, int digits)
{
    // The sign is set aside while padding, so -5 with two digits gives "-05".
    QString text = QString::number(value < 0 ? -value : value);
    while (text.size() < digits)
        text.prepend(QLatin1Char('0'));
    return value < 0 ? QStringLiteral("-") + text : text;
}

QString ShortestNumber(double x)
{
    QString text = QString::number(x, 'g', 15);
    // An exponent is written with a capital letter, as in "1E+20".
    if (text.contains(QLatin1Char('e')))
        text = text.toUpper();
    return text.replace(QLatin1Char('.'), localeDecimalPoint());
}

} // namespace metadata
