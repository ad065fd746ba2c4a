#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/headers/JpegHeaderReader.h"

namespace platform::imaging {

class DecodeBuffers;

/// libjpeg-turbo: the whole image, or the smallest DCT scale that still covers minSize
/// (an invalid minSize decodes at full size). Null for data that does not decode or whose
/// decoded size would pass maxPixels.
/// Data that ends early or is corrupt still gives a picture (what could be decoded, the
/// rest filled in); *damage then says what libjpeg found, and is cleared for whole data.
/// pixels: colour comes as RGB888 (Packed), as RGB32 (Display: the format Qt scales and
/// paints without a conversion) or as RGBX8888 (Padded: RGB888's bytes with a filler byte a
/// pixel, which Qt smooth-scales without a conversion and converts to every other format,
/// grey included, exactly as it converts RGB888; from RGB32 its grey differs); grey comes as
/// Grayscale8 whichever is asked for.
/// With buffers, the picture is decoded into memory from there (a run of decodes of
/// same-sized photos reuses it) instead of new memory; the pixels are the same.
enum class JpegPixels
{
    Packed,
    Display,
    Padded
};
QImage DecodeJpeg(const QByteArray& jpeg, QSize minSize = {}, QString* error = nullptr,
                  qint64 maxPixels = kMaxImagePixels, QString* damage = nullptr, JpegPixels pixels = JpegPixels::Packed,
                  DecodeBuffers* buffers = nullptr);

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

/// Grayscale8, RGB888 and RGB32 pictures are encoded as they are; others are converted first.
QByteArray EncodeJpeg(const QImage& image, int quality, ChromaSampling sampling, QString* error = nullptr);

} // namespace platform::imaging
