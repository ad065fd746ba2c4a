#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/imaging/JpegHeaderReader.h"
#include "platform/imaging/PixelBudget.h"

namespace platform::imaging {

/// libjpeg-turbo: the whole image, or the smallest DCT scale that still covers minSize
/// (an invalid minSize decodes at full size). Null for data that does not decode or whose
/// decoded size would pass maxPixels.
/// Data that ends early or is corrupt still gives a picture (what could be decoded, the
/// rest filled in); *damage then says what libjpeg found, and is cleared for whole data.
QImage DecodeJpeg(const QByteArray& jpeg, QSize minSize = {}, QString* error = nullptr,
                  qint64 maxPixels = kMaxImagePixels, QString* damage = nullptr);

/// Chroma layout of an encoded JPEG.
enum class ChromaSampling
{
    Full,
    HalfAcross,
    Quarter,
    Gray
};
ChromaSampling SamplingForFormatCode(int formatCode);
/// The chroma layout a JPEG was written in (4:4:0 counts as HalfAcross: as much colour).
ChromaSampling SamplingOfHeader(const JpegHeader& header);

QByteArray EncodeJpeg(const QImage& image, int quality, ChromaSampling sampling, QString* error = nullptr);

} // namespace platform::imaging
