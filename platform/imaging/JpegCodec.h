#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/imaging/PixelBudget.h"

namespace platform::imaging {

/// libjpeg-turbo: the whole image, or the smallest DCT scale that still covers minSize
/// (an invalid minSize decodes at full size). Null for data that does not decode or whose
/// decoded size would pass maxPixels.
QImage DecodeJpeg(const QByteArray& jpeg, QSize minSize = {}, QString* error = nullptr,
                  qint64 maxPixels = kMaxImagePixels);

/// Chroma layout of an encoded JPEG.
enum class ChromaSampling
{
    Full,
    HalfAcross,
    Quarter,
    Gray
};
ChromaSampling SamplingForFormatCode(int formatCode);

QByteArray EncodeJpeg(const QImage& image, int quality, ChromaSampling sampling, QString* error = nullptr);

} // namespace platform::imaging
