#pragma once

#include <QImage>
#include <QString>

namespace platform::imaging {

/// Writes a one-frame GIF through giflib with a palette of at most 2^bitsPerPixel colours
/// (1 to 8; anything else 8).
bool EncodeGif(const QImage& image, const QString& path, int bitsPerPixel, QString* error);

} // namespace platform::imaging
