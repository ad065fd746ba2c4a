#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "platform/imaging/PixelBudget.h"

namespace platform::imaging {

/// A JPEG's picture read straight from its file at a DCT scale.
struct ScaledJpeg
{
    QSize fileSize;  ///< the picture's size in the file
    QImage image;    ///< RGB32 or Grayscale8 at the scale chosen; null when none was decoded
    int eighths = 8; ///< the scale chosen, in eighths of the file's size
};

/// Reads a JPEG through one opening of its file, a buffer at a time (its bytes are never
/// held whole), and decodes it at the smallest DCT scale whose picture covers
/// wanted(file's size). With onlyReduced, a file no scale below the whole covers is left
/// undecoded (fileSize set, image null): its whole decode is another reader's work, as is a
/// CMYK file's. nullopt for a file that does not open, is no JPEG, has headers that do not
/// read, passes maxPixels or stops decoding on a fatal error; warnings about damaged data
/// pass quietly (the picture shows what could be read).
std::optional<ScaledJpeg> DecodeJpegFileToCover(const QString& path, const std::function<QSize(QSize)>& wanted,
                                                bool onlyReduced, qint64 maxPixels = kMaxImagePixels);

/// The smallest DCT scale, in eighths (1 to 8), at which a picture of fileSize still covers
/// wanted; 8 when none smaller does. libjpeg rounds scaled sizes up.
int CoveringEighths(QSize fileSize, QSize wanted);

} // namespace platform::imaging
