/*
 * Finds one field by walking from delimiter to delimiter, without splitting the whole text.
 */
#include "metadata/text/NthField.h"

namespace metadata {

QString NthField(const QString& text, int n, const QString& delimiter)
{
    if (n < 0)
        n = 1;
    if (delimiter.isEmpty())
        return n == 0 ? text : kFieldNotFound;

    if (n == 0) {
        const qsizetype first = text.indexOf(delimiter);
        return first < 0 ? text : text.left(first);
    }

    // Starting at -1 makes the first search begin at index 0. For "a,b,c" and n = 2, found becomes
    // 1, then 3, and the field starts at 4.
    qsizetype found = -1;
    for (int i = 0; i < n; ++i) {
        found = text.indexOf(delimiter, found + 1);
        if (found < 0)
            return kFieldNotFound;
    }
    const qsizetype start = found + 1;
    if (start >= text.size())
        return kFieldNotFound;
    const qsizetype end = text.indexOf(delimiter, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

} // namespace metadata
