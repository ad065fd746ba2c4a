/*
 * Encodes a picture in memory through GraphicsMagick. The format code is turned into a coder name,
 * the pixels are copied into a Magick image typed for the depth wanted, and the blob it writes is
 * returned as bytes. Library exceptions end here as error text and an empty result. A program that
 * links this code in registers it through the shared linkedMagick pointer.
 */
#include <Magick++.h>
#include <QLoggingCategory>
#include <mutex>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/writers/LinkedMagick.h"
#include "platform/imaging/writers/RareWriters.h"

Q_LOGGING_CATEGORY(lcMagickWriter, "lumora.imaging.magick")

namespace platform::imaging::writers {

namespace {

// Gives nullptr for a code GraphicsMagick is not used for, which the caller turns into an empty
// result.
const char* magickName(int formatCode)
{
    switch (formatCode) {
    case format::Pict:
        return "PICT";
    case format::Pcx:
        return "PCX";
    case format::SunRaster:
        return "SUN";
    case format::Tga:
        return "TGA";
    case format::Eps:
        return "EPS";
    case format::Os2Bmp:
        return "BMP2";
    default:
        return nullptr;
    }
}

// QImage pads each scan line to a multiple of four bytes, while Magick reads the pixels as one
// unbroken block, so the rows are joined without padding. An RGB row 5 pixels wide takes 15 bytes
// here, not 16.
Magick::Image magickImage(const QImage& image, int depth)
{
    if (depth <= 8 && image.isGrayscale()) {
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        QByteArray rows;
        for (int y = 0; y < grey.height(); ++y)
            rows.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
        Magick::Image out(uint(grey.width()), uint(grey.height()), "I", Magick::CharPixel, rows.constData());
        // The samples stay 8 bits wide even for depth 1; the type is what asks for two levels.
        out.type(depth == 1 ? Magick::BilevelType : Magick::GrayscaleType);
        return out;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray rows;
    for (int y = 0; y < rgb.height(); ++y)
        rows.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    Magick::Image out(uint(rgb.width()), uint(rgb.height()), "RGB", Magick::CharPixel, rows.constData());
    if (depth == 1)
        out.type(Magick::BilevelType);
    else if (depth <= 8)
        out.type(Magick::PaletteType);
    else
        out.type(Magick::TrueColorType);
    return out;
}

} // namespace

QByteArray EncodeWithMagickHere(const QImage& image, int formatCode, int bitsPerPixel, QString* error)
{
    static std::once_flag started;
    // GraphicsMagick must be initialised before its first image is made. Threads arriving together
    // wait here until one of them has done it.
    std::call_once(started, [] { Magick::InitializeMagick(nullptr); });
    const char* name = magickName(formatCode);
    if (!name || image.isNull())
        return {};
    // With 0 the picture decides: a 32-bit image gives 24, a 4-bit one gives 8.
    const int depth = bitsPerPixel ? bitsPerPixel : image.depth() == 1 ? 1 : image.depth() <= 8 ? 8 : 24;
    try {
        Magick::Image out = magickImage(image, depth);
        // Bits per colour sample, not per pixel, so it is 8 for 24-bit output too.
        out.depth(8);
        // A blob has no file name to take the format from, so it must be named before the write.
        out.magick(name);
        Magick::Blob blob;
        out.write(&blob);
        return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    } catch (const Magick::Warning& warning) {
        qCDebug(lcMagickWriter) << "GraphicsMagick warned while writing" << name << warning.what();
        if (error)
            *error = QString::fromLocal8Bit(warning.what());
    } catch (const Magick::Exception& failure) {
        if (error)
            *error = QString::fromLocal8Bit(failure.what());
    }
    return {};
}

void UseLinkedMagick()
{
    linkedMagick = &EncodeWithMagickHere;
}

} // namespace platform::imaging::writers
