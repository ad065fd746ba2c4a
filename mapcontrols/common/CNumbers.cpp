/*
 * Reads and writes numbers in the C locale, so a user's decimal comma never affects the texts.
 * Parsing goes through a bounded copy, and out-of-range integers are clamped or zeroed before they
 * are narrowed.
 */
#include "mapcontrols/common/CNumbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace mapcontrols::cnum {

namespace {

locale_t cLocale()
{
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// A NUL-ended copy of at most maxChars characters.
QByteArray prefix(const QByteArray& text, qsizetype maxChars)
{
    QByteArray copy = maxChars < 0 ? text : text.left(maxChars);
    const qsizetype nul = copy.indexOf('\0');
    if (nul >= 0)
        copy.truncate(nul);
    return copy;
}

} // namespace

double ToDouble(const QByteArray& text, qsizetype maxChars)
{
    const QByteArray copy = prefix(text, maxChars);
    return ::strtod_l(copy.constData(), nullptr, cLocale());
}

qint32 ToInt(const QByteArray& text, qsizetype maxChars)
{
    const QByteArray copy = prefix(text, maxChars);
    // strtoll saturates at the 64-bit limits, so even a very long digit string reaches the clamps
    // below with its sign intact: "99999999999" gives 2147483647.
    const long long value = ::strtoll_l(copy.constData(), nullptr, 10, cLocale());
    if (value > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (value < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(value);
}

QByteArray FormatFixed(double value, int decimals)
{
    // The largest double has 309 digits before the point, so a sign and some decimals fit too. If
    // many decimals overflow the buffer, the fallback below formats the value.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return QByteArray::number(value, 'f', decimals);
    return QByteArray(buffer, result.ptr - buffer);
}

QByteArray Format(const char* pattern, ...)
{
    // uselocale changes the calling thread only, and the previous locale must be put back before
    // returning.
    const locale_t previous = ::uselocale(cLocale());
    va_list args;
    va_start(args, pattern);
    va_list again;
    // The first vsnprintf, which only measures, uses up args, so the second pass needs its own
    // copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, pattern, args);
    QByteArray out;
    if (n > 0) {
        out.resize(n);
        std::vsnprintf(out.data(), size_t(n) + 1, pattern, again);
    }
    va_end(again);
    va_end(args);
    ::uselocale(previous);
    return out;
}

qint32 TruncToInt(double value)
{
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return 0;
    return qint32(std::trunc(value));
}

} // namespace mapcontrols::cnum
