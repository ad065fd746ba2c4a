#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace platform {

/// Text as a file stored it: UTF-8 where the bytes are valid UTF-8, else Windows-1252
/// (the code page of files written on the older systems users bring them from).
QString DecodeStoredText(const QByteArray& bytes);

/// The decoder of stored text that is not valid UTF-8: Windows-1252, or Latin-1 where the
/// system offers no Windows-1252. For text read a piece at a time.
QStringDecoder LegacyTextDecoder();

} // namespace platform
