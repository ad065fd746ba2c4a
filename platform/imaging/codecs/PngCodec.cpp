/*
 * Writes a QImage to a PNG file through libpng. EncodePng has depthFor settle the depth, converts
 * the image to match, then sends header, palette, rows and end in the order libpng needs; rows of
 * 1, 2 or 4 bits go through packRow first. PngWriter owns the file and libpng's structures, so an
 * early return releases them too, including the one reached when libpng jumps out on an error.
 */
#include "platform/imaging/codecs/PngCodec.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>

#include "platform/imaging/DiskFull.h"
#include "platform/imaging/ErrorText.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/codecs/Quality.h"

namespace platform::imaging {

namespace {

// The members are filled one after another and null means not made yet, so the destructor copes
// with a failure at whichever step it came.
struct PngWriter
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    FILE* file = nullptr;
    ~PngWriter()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file)
            fclose(file);
    }
};

int depthFor(const QImage& image, int bitsPerPixel)
{
    // 0 lets the image choose. Alpha is asked about first because the palette written here carries
    // none: an indexed picture with a transparent colour becomes 32, not 8.
    if (bitsPerPixel == 0)
        return image.hasAlphaChannel()                  ? 32
            : image.depth() == 1                        ? 1
            : image.format() == QImage::Format_Indexed8 ? 8
            : image.isGrayscale()                       ? 8
                                                        : 24;
    if (bitsPerPixel == 1 || bitsPerPixel == 2 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 32)
        return bitsPerPixel;
    // Other values, 16 for instance, are written as 24.
    return 24;
}

// Packs palette indices of an 8-bit row into the given bit depth, most significant first.
void packRow(const uchar* in, int width, int bits, uchar* out)
{
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    // The loop below only sets bits, so bytes left from the previous row must be cleared first.
    for (int x = 0; x < (width + perByte - 1) / perByte; ++x)
        out[x] = 0;
    // With bits = 2, pixel 5 lands in byte 5 / 4 = 1, shifted left by 8 - 2 * (1 + 1) = 4.
    for (int x = 0; x < width; ++x)
        out[x / perByte] |= uchar((in[x] & mask) << (8 - bits * (x % perByte + 1)));
}

} // namespace

bool EncodePng(const QImage& image, const QString& path, int bitsPerPixel, int qualityFactor, QString* error)
{
    const int depth = depthFor(image, bitsPerPixel);
    QImage source;
    int colorType = PNG_COLOR_TYPE_RGB, bitDepth = 8;
    // An Indexed8 image keeps its palette even when its colours are all grey; at 1, 2 or 4 bits
    // grey images take the palette path as well.
    const bool gray = image.isGrayscale() && image.format() != QImage::Format_Indexed8 && depth == 8;
    if (depth == 32) {
        source = image.convertToFormat(QImage::Format_RGBA8888);
        colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    } else if (depth == 24) {
        source = image.convertToFormat(QImage::Format_RGB888);
    } else if (gray) {
        source = image.convertToFormat(QImage::Format_Grayscale8);
        colorType = PNG_COLOR_TYPE_GRAY;
    } else {
        source = PalettedImage(image, 1 << depth);
        colorType = PNG_COLOR_TYPE_PALETTE;
        bitDepth = depth;
    }
    // Checked before fopen, whose "wb" empties a file already at path.
    if (source.isNull())
        return Failed(error, QStringLiteral("not enough memory to convert the image"));

    PngWriter w;
    w.file = fopen(QFile::encodeName(path).constData(), "wb");
    if (!w.file)
        return FailedWrite(error, QStringLiteral("cannot write %1").arg(path), path,
                           QString::fromLocal8Bit(strerror(errno)));
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!w.png || !(w.info = png_create_info_struct(w.png)))
        return Failed(error, QStringLiteral("cannot start the PNG encoder"));
    const int width = source.width(), height = source.height();
    std::vector<png_color> palette;
    std::vector<uchar> packed(size_t(width) + 8);
    // libpng reports errors by jumping back here. The vectors are built above this line so that
    // the return after a jump still destroys them.
    if (setjmp(png_jmpbuf(w.png)))
        return FailedWrite(error, QStringLiteral("cannot write the image data of %1").arg(path), path);
    png_init_io(w.png, w.file);
    png_set_compression_level(w.png, DeflateLevelFromKitFactor(qualityFactor));
    png_set_IHDR(w.png, w.info, png_uint_32(width), png_uint_32(height), bitDepth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        for (QRgb c : source.colorTable())
            palette.push_back(png_color{png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))});
        // Fills a short table up with black, so that each index the bit depth can hold has a
        // colour: 5 colours at 4 bits become 16 entries.
        palette.resize(size_t(1) << bitDepth, png_color{0, 0, 0});
        png_set_PLTE(w.png, w.info, palette.data(), int(palette.size()));
    }
    // QImage and pHYs both count dots per metre, so the values pass unconverted.
    if (source.dotsPerMeterX() > 0 && source.dotsPerMeterY() > 0)
        png_set_pHYs(w.png, w.info, png_uint_32(source.dotsPerMeterX()), png_uint_32(source.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    png_write_info(w.png, w.info);
    for (int y = 0; y < height; ++y) {
        const uchar* line = source.constScanLine(y);
        if (colorType == PNG_COLOR_TYPE_PALETTE && bitDepth < 8) {
            packRow(line, width, bitDepth, packed.data());
            png_write_row(w.png, packed.data());
        } else {
            png_write_row(w.png, const_cast<png_bytep>(line));
        }
    }
    png_write_end(w.png, w.info);
    // Brings out errors on bytes stdio still holds while they can be reported; the fclose in
    // ~PngWriter reports nothing.
    if (fflush(w.file) != 0)
        return FailedWrite(error, QStringLiteral("cannot write %1").arg(path), path,
                           QString::fromLocal8Bit(strerror(errno)));
    return true;
}

} // namespace platform::imaging
