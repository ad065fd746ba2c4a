/*
 * Decodes bytes as UTF-8 and, if that reports an error, decodes all of them again with the legacy
 * decoder.
 */
#include "platform/text/StoredText.h"

#include <QStringDecoder>

namespace platform {

QString DecodeStoredText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder legacy = LegacyTextDecoder();
    return legacy.decode(bytes);
}

QStringDecoder LegacyTextDecoder()
{
    QStringDecoder ansi("windows-1252");
    // Latin-1 is built into Qt, so a usable decoder comes back even where the windows-1252 codec
    // is unavailable.
    return ansi.isValid() ? std::move(ansi) : QStringDecoder(QStringDecoder::Latin1);
}

} // namespace platform
