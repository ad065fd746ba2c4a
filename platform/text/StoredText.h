#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

/// Text as a file stored it: UTF-8 where the bytes are valid UTF-8, else Windows-1252
/// (the code page of files written on the older systems users bring them from).
QString DecodeStoredText(const QByteArray& bytes);

} // namespace platform
