#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "platform/imaging/codecs/JpegCodec.h"
#include "platform/imaging/headers/FileSniffer.h"
#include "platform/imaging/headers/ImageInfo.h"

namespace platform::imaging {

struct DecodedImage
{
    QImage image;
    ImageInfo info;
    /// Empty for a whole picture. Otherwise the file's data end early or are corrupt: the
    /// image holds what could be decoded with the rest made up, and this says what was wrong.
    QString damage;
};

/// Decodes one page of a file by its content; a page past kMaxImagePixels (PixelBudget.h)
/// is refused with a message before any pixel is decoded. A damaged page is decoded as far
/// as it goes and marked (DecodedImage::damage); deciding what to do with it is the caller's.
/// A valid atLeast decodes a JPEG at the smallest DCT scale whose picture still covers it
/// (DecodeJpeg); other files, and a JPEG no scale covers, decode whole. info keeps the
/// page's size in the file either way. jpegPixels: the QImage format a colour JPEG comes in
/// (DecodeJpeg); other files decode as they always do. A JPEG is read through its file's
/// mapping; with buffers, it is decoded into memory from there (DecodeBuffers) rather than
/// new memory.
std::optional<DecodedImage> DecodeImageFile(const QString& path, int page, QString* error, QSize atLeast = {},
                                            JpegPixels jpegPixels = JpegPixels::Packed,
                                            DecodeBuffers* buffers = nullptr);

/// The container a format code is written in; Unknown for codes this layer cannot write.
Container ContainerForFormatCode(int formatCode);

/// Whether a save can write the format code (a container of its own or one of the rarer
/// formats of writers/RareWriters.h). The kit's own TIFF codes 138 and 140 cannot.
bool CanWriteFormatCode(int formatCode);

/// Encodes pixels only (no metadata) to path in the container of the format code. A JPEG
/// colour picture takes jpegSampling when given, else the sampling the code names.
bool EncodeImageFile(const QImage& image, const QString& path, int formatCode, int bitsPerPixel, int qualityFactor,
                     bool append, QString* error, std::optional<ChromaSampling> jpegSampling = std::nullopt);

/// The image with a palette of at most the given number of colours (2 to 256): Qt's own
/// choice when it fits, else a grey ramp for grey pictures and very small palettes and an
/// even colour cube for the others.
QImage PalettedImage(const QImage& image, int colours);

/// The image at the given depth: 1 bilevel, 4 or 8 palette (grey stays grey), 16 and 24 RGB,
/// 32 with alpha.
QImage ConvertToDepth(const QImage& image, int bitsPerPixel);

} // namespace platform::imaging
