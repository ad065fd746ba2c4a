/*
 * Reads a number from the front of a text by copying its acceptable characters into a buffer and
 * converting that once. Flags record which parts have been seen and decide what may follow.
 */
#include "metadata/text/LeadingNumber.h"

#include <QByteArray>

namespace metadata {

namespace {

bool skipped(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Accepts ASCII digits only, because the characters are stored as single bytes.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

double LeadingNumber(const QString& text)
{
    // Gather the number's characters without the skipped ones, then read them.
    QByteArray number;
    bool digits = false, point = false, exponent = false, exponentDigits = false;
    for (const QChar c : text) {
        if (skipped(c))
            continue;
        const bool atStart = number.isEmpty();
        const char last = atStart ? '\0' : number.back();
        // A sign is accepted only as the first character or directly after the exponent letter, so
        // "5-3" stops at 5.
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && (atStart || (exponent && last == 'E'))) {
            number += char(c.unicode());
        } else if (isDigit(c)) {
            number += char(c.unicode());
            (exponent ? exponentDigits : digits) = true;
        } else if (c == QLatin1Char('.') && !point && !exponent) {
            number += '.';
            point = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') || c == QLatin1Char('D'))
                   && digits && !exponent) {
            number += 'E';
            exponent = true;
        } else {
            break;
        }
    }
    // A lone sign or point is not a number.
    if (!digits)
        return 0;
    if (exponent && !exponentDigits) {
        while (!number.isEmpty() && (number.back() == 'E' || number.back() == '+' || number.back() == '-'))
            number.chop(1);
    }
    return number.toDouble(); // always "." as the point, whatever the locale
}

} // namespace metadata
