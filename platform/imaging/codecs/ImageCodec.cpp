#include "platform/imaging/codecs/ImageCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>

#include "platform/imaging/DiskFull.h"
#include "platform/imaging/ErrorText.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/codecs/DecodeBuffers.h"
#include "platform/imaging/codecs/DicomFile.h"
#include "platform/imaging/codecs/GifCodec.h"
#include "platform/imaging/codecs/JpegCodec.h"
#include "platform/imaging/codecs/PngCodec.h"
#include "platform/imaging/codecs/PnmCodec.h"
#include "platform/imaging/codecs/Quality.h"
#include "platform/imaging/codecs/TiffCodec.h"
#include "platform/imaging/headers/OpenedPhoto.h"
#include "platform/imaging/writers/RareWriters.h"

namespace platform::imaging {

namespace {

QImage decodeWithQt(const QString& path, int page, QString* error)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    // Qt's own cap (256 MB) would refuse large scans; ours is the pixel limit, checked on
    // the header's size (16-bit samples take up to eight bytes a pixel in Qt).
    QImageReader::setAllocationLimit(int(kMaxImagePixels * 8 >> 20));
    if (const QSize size = reader.size(); size.isValid() && !CheckPixelBudget(size.width(), size.height(), error))
        return {};
    if (page > 0 && !reader.jumpToImage(page)) {
        Failed(error, QStringLiteral("the file has no page %1").arg(page));
        return {};
    }
    QImage image = reader.read();
    // The headers read well before this: data that do not decode are damaged (libpng stops
    // at data that end early).
    if (image.isNull())
        Failed(error,
               reader.error() == QImageReader::InvalidDataError
                   ? QStringLiteral("the file is damaged: its image data end early or make no sense (%1)")
                         .arg(reader.errorString())
                   : reader.errorString());
    return image;
}

// Qt's BMP reader fills in rows a cut-short file lacks. An uncompressed BMP says how
// many bytes its rows take, so a short one shows by its size; empty when it is whole.
QString bmpShortfall(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(54);
    const auto le = [&head](int at, int bytes) {
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | uchar(head[at + i]);
        return value;
    };
    if (head.size() < 26)
        return {};
    const bool core = le(14, 4) == 12;
    if (!core && (head.size() < 54 || (le(30, 4) != 0 && le(30, 4) != 3))) // compressed rows: no fixed size
        return {};
    const qint64 width = core ? le(18, 2) : qint32(le(18, 4));
    const qint64 height = core ? le(20, 2) : qAbs(qint64(qint32(le(22, 4))));
    const qint64 bits = core ? le(24, 2) : le(28, 2);
    const qint64 needed = qint64(le(10, 4)) + (width * bits + 31) / 32 * 4 * height;
    if (width <= 0 || file.size() >= needed)
        return {};
    return QStringLiteral("the image data end early (%1 of %2 bytes)").arg(file.size()).arg(needed);
}

// Why a file has no facts to read: a file that starts as a picture of a kind this layer
// reads was cut short or damaged in its headers (a GIF cut anywhere in its blocks).
QString unreadableReason(const QString& path)
{
    if (!QFile::exists(path))
        return QStringLiteral("file not found");
    switch (DetectFileContainer(path)) {
    case Container::Empty:
        return QStringLiteral("the file is empty");
    case Container::Jpeg:
    case Container::Tiff:
    case Container::Png:
    case Container::Gif:
    case Container::Bmp:
        return QStringLiteral("the file is damaged: its picture's headers end early or make no sense");
    default:
        return QStringLiteral("not an image file this program can read");
    }
}

} // namespace

std::optional<DecodedImage> DecodeImageFile(const QString& path, int page, QString* error, QSize atLeast,
                                            JpegPixels jpegPixels, DecodeBuffers* buffers)
{
    // Checked before the file is opened: a picture followed by gigabytes of anything would
    // otherwise be mapped and read ahead. TIFF and DICOM readers go through a file page by
    // page (a BigTIFF scan may be larger) and are bounded by the pixel limit alone.
    const Container container = DetectFileContainer(path);
    if (container != Container::Tiff && container != Container::Dicom
        && !CheckImageFileSize(QFileInfo(path).size(), error))
        return std::nullopt;
    OpenedPhoto photo(path);
    const auto& info = photo.info();
    if (!info) {
        Failed(error, unreadableReason(path));
        return std::nullopt;
    }
    const auto pageInfo = page == 0 ? info : photo.pageInfo(page);
    if (!pageInfo) {
        Failed(error, QStringLiteral("the file has no page %1").arg(page));
        return std::nullopt;
    }
    if (!CheckPixelBudget(pageInfo->width, pageInfo->height, error))
        return std::nullopt;
    DecodedImage decoded;
    decoded.info = *pageInfo;
    switch (photo.container()) {
    case Container::Jpeg:
        // Decoded from the file's mapping: no copy of its bytes is held, and the process
        // holds only the pages the decoder reads (a photo with gigabytes after its picture
        // costs its picture). A run of decodes writes the pixels into the memory of photos done.
        decoded.image
            = DecodeJpeg(photo.wholeBytes(), atLeast, error, kMaxImagePixels, &decoded.damage, jpegPixels, buffers);
        break;
    case Container::Tiff:
        decoded.image = DecodeTiff(path, page, error, &decoded.damage);
        break;
    case Container::Bmp:
        decoded.image = decodeWithQt(path, page, error);
        decoded.damage = bmpShortfall(path);
        break;
    case Container::Dicom:
        decoded.image = DecodeDicom(path, page, error);
        break;
    default:
        decoded.image = decodeWithQt(path, page, error);
        break;
    }
    if (decoded.image.isNull())
        return std::nullopt;
    return decoded;
}

bool CanWriteFormatCode(int formatCode)
{
    return ContainerForFormatCode(formatCode) != Container::Unknown || writers::IsRareFormat(formatCode);
}

Container ContainerForFormatCode(int formatCode)
{
    if (IsJpegFormat(formatCode))
        return Container::Jpeg;
    if (IsTiffFormat(formatCode))
        return Container::Tiff;
    switch (formatCode) {
    case format::Png:
        return Container::Png;
    case format::Gif:
        return Container::Gif;
    case format::Bmp:
    case format::BmpRle:
        return Container::Bmp;
    case format::PbmAscii:
    case format::PbmBinary:
    case format::PgmAscii:
    case format::PgmBinary:
    case format::PpmAscii:
    case format::PpmBinary:
        return Container::Pnm;
    default:
        return Container::Unknown;
    }
}

QImage PalettedImage(const QImage& image, int colours)
{
    colours = qBound(2, colours, 256);
    QImage indexed = image.format() == QImage::Format_Indexed8
        ? image
        : image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    if (indexed.isNull() || indexed.colorCount() <= colours)
        return indexed;
    QList<QRgb> table;
    if (image.isGrayscale() || colours < 8) {
        for (int i = 0; i < colours; ++i) {
            const int level = i * 255 / (colours - 1);
            table << qRgb(level, level, level);
        }
    } else {
        // As many levels a channel as fit, green first (the eye sees it best), then red.
        int r = int(std::cbrt(double(colours))), g = r, b = r;
        if ((r * (g + 1) * b) <= colours)
            ++g;
        if (((r + 1) * g * b) <= colours)
            ++r;
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < g; ++j)
                for (int k = 0; k < b; ++k)
                    table << qRgb(i * 255 / (r - 1), j * 255 / (g - 1), k * 255 / (b - 1));
    }
    return image.convertToFormat(QImage::Format_Indexed8, table, Qt::DiffuseDither);
}

QImage ConvertToDepth(const QImage& image, int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    case 2:
    case 4:
    case 8:
        if (image.isGrayscale() && image.format() != QImage::Format_Indexed8)
            return image.convertToFormat(QImage::Format_Grayscale8);
        return PalettedImage(image, 1 << bitsPerPixel);
    case 32:
        return image.convertToFormat(QImage::Format_ARGB32);
    case 0:
        return image;
    default:
        return image.convertToFormat(QImage::Format_RGB888);
    }
}

bool EncodeImageFile(const QImage& image, const QString& path, int formatCode, int bitsPerPixel, int qualityFactor,
                     bool append, QString* error, std::optional<ChromaSampling> jpegSampling)
{
    if (image.isNull())
        return Failed(error, QStringLiteral("no image to save"));
    switch (ContainerForFormatCode(formatCode)) {
    case Container::Jpeg: {
        const bool gray = bitsPerPixel == 8 || (bitsPerPixel == 0 && image.isGrayscale());
        const QByteArray bytes
            = EncodeJpeg(image, JpegQualityFromKitFactor(qualityFactor),
                         gray ? ChromaSampling::Gray : jpegSampling.value_or(SamplingForFormatCode(formatCode)), error);
        if (bytes.isEmpty())
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return FailedWrite(error, QStringLiteral("cannot write %1").arg(path), path, file.errorString());
        return true;
    }
    case Container::Tiff:
        return EncodeTiff(image, path, formatCode, bitsPerPixel, append, error,
                          JpegQualityFromKitFactor(qualityFactor));
    case Container::Gif:
        return EncodeGif(image, path, bitsPerPixel, error);
    case Container::Png:
        return EncodePng(image, path, bitsPerPixel, qualityFactor, error);
    case Container::Bmp: {
        QImageWriter writer(path, "bmp");
        const int depth = bitsPerPixel == 16 ? 24 : bitsPerPixel;
        if (!writer.write(ConvertToDepth(image, depth)))
            return FailedWrite(error, QStringLiteral("cannot write %1").arg(path), path, writer.errorString());
        return true;
    }
    case Container::Pnm:
        return EncodePnm(image, path, formatCode, error);
    default:
        if (writers::IsRareFormat(formatCode))
            return writers::EncodeRareFormat(image, path, formatCode, bitsPerPixel, error);
        return Failed(error, QStringLiteral("format %1 cannot be written").arg(formatCode));
    }
}

} // namespace platform::imaging
