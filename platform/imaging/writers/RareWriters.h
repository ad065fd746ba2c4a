#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <atomic>

/// Writers for the formats the common codecs do not cover. GraphicsMagick writes PICT, PCX,
/// Sun Raster, Targa, EPS and the OS/2 bitmap; the formats no Debian library writes
/// (MacPaint, Microsoft Paint, WordPerfect bitmap, Windows metafile, Photoshop) have small
/// writers of their own here. Each takes the pixels at the depth asked for and writes the
/// whole file; none carries metadata.
namespace platform::imaging::writers {

/// Whether the format code is one of these writers'.
bool IsRareFormat(int formatCode);

/// Writes path in the format of the code; bitsPerPixel 0 keeps the image's own depth.
bool EncodeRareFormat(const QImage& image, const QString& path, int formatCode, int bitsPerPixel, QString* error);

// The individual encoders, each giving the file's bytes (empty on failure).
QByteArray EncodeMacPaint(const QImage& image); ///< always 576 x 720, 1 bit
QByteArray EncodeMsp(const QImage& image);      ///< version 1, 1 bit
QByteArray EncodeWpg(const QImage& image);      ///< WPG 1.0 bitmap, 8 bits with colour map
QByteArray EncodeWmf(const QImage& image, int bitsPerPixel);
QByteArray EncodePsd(const QImage& image, int bitsPerPixel);
/// Through GraphicsMagick: PICT, PCX, Sun Raster, Targa, EPS and OS/2 bitmap. A program
/// gets GraphicsMagick from the module LumoraMagick in its folder, loaded at the first
/// such write, so that its start does not load GraphicsMagick's libraries; a program
/// that links it in (platform_imaging_magick, as the tests do) calls UseLinkedMagick().
QByteArray EncodeWithMagick(const QImage& image, int formatCode, int bitsPerPixel, QString* error);
using MagickEncoder = QByteArray (*)(const QImage& image, int formatCode, int bitsPerPixel, QString* error);
/// The writer EncodeWithMagick calls instead of loading the module, when one is linked in.
inline std::atomic<MagickEncoder> linkedMagick{nullptr};

/// A device-independent bitmap (header, palette, rows bottom-up) at 1, 8 or 24 bits.
QByteArray DeviceIndependentBitmap(const QImage& image, int bitsPerPixel);
/// One row of bytes in Apple PackBits runs.
QByteArray PackBits(const uchar* row, int length);

} // namespace platform::imaging::writers
