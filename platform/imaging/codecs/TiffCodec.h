#pragma once

#include <QImage>
#include <QString>

namespace platform::imaging {

/// One page of a TIFF through libtiff, whatever its layout; null on failure. A page whose
/// data ends early or is corrupt still gives what could be read; *damage then says what
/// libtiff found, and is cleared for a whole page.
QImage DecodeTiff(const QString& path, int page, QString* error, QString* damage = nullptr);

/// Writes the image as one TIFF page in the layout the format code names (uncompressed,
/// LZW, PackBits, CCITT, YCbCr, CMYK, JPEG) at the given depth (1, 8, 24 or 32). append adds
/// the page after the file's existing ones; jpegQuality (libjpeg's scale) for JPEG layouts.
bool EncodeTiff(const QImage& image, const QString& path, int formatCode, int bitsPerPixel, bool append, QString* error,
                int jpegQuality = 90);

/// Writes source to dest with one page replaced by image; every other page is decoded and
/// written again in its own layout and depth (at most 8 bits a sample). A damaged other
/// page fails the whole write rather than be written back filled in.
bool ReplaceTiffPage(const QString& source, const QString& dest, int page, const QImage& image, int formatCode,
                     int bitsPerPixel, int jpegQuality, QString* error);

} // namespace platform::imaging
