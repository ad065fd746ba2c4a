#pragma once

#include <QImage>
#include <QString>

namespace platform::imaging {

/// Writes a PNG through libpng at the given depth: 1, 2, 4 or 8 with a palette (grey
/// images as grey), 24 RGB, 32 RGBA; zlib level from the kit's quality factor.
bool EncodePng(const QImage& image, const QString& path, int bitsPerPixel, int qualityFactor, QString* error);

} // namespace platform::imaging
