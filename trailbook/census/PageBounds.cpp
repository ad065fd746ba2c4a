/*
 * Checks a reply's length: by default 65536 bytes pass and 65537 are refused.
 */
#include "trailbook/census/PageBounds.h"

namespace trailbook::census {

QString TextPastBounds(const QByteArray& text, const PageBounds& bounds)
{
    if (text.size() > bounds.maxBytes)
        return QStringLiteral("it is longer than %1 bytes").arg(bounds.maxBytes);
    return {};
}

} // namespace trailbook::census
