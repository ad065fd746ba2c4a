/*
 * Formats and truncates numbers independently of the user's locale, switching the locale for the
 * calling thread only.
 */
#include "mapcontrols/markwell/CNumbers.h"

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace mapcontrols::markwell::cnum {

namespace {

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

QByteArray format(const char* pattern, ...)
{
    const locale_t previous = uselocale(cLocale());
    va_list args;
    va_start(args, pattern);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = vsnprintf(nullptr, 0, pattern, args);
    QByteArray out;
    if (n > 0) {
        out.resize(n);
        vsnprintf(out.data(), size_t(n) + 1, pattern, again);
    }
    va_end(again);
    va_end(args);
    uselocale(previous);
    return out;
}

int truncToInt(double value)
{
    // The bounds apply before truncation: 2147483647.9 still gives 2147483647, while 2147483648.0
    // gives 0.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return 0;
    return int(std::trunc(value));
}

} // namespace mapcontrols::markwell::cnum
