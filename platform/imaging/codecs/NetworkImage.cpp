/*
 * Decodes a PNG, JPEG or GIF held in memory, telling them apart by their leading bytes.
 * DecodeNetworkImage brings the pixel limit into range and picks the branch: a JPEG goes to
 * DecodeJpeg, a PNG passes through PngPictureChunks first, and a GIF has the size in its header
 * checked before Qt sees it. The last two end in decodeWithQt, which checks the size Qt reports
 * before it reads pixels.
 */
#include "platform/imaging/codecs/NetworkImage.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

#include "platform/imaging/ErrorText.h"
#include "platform/imaging/codecs/JpegCodec.h"
#include "platform/imaging/headers/FileSniffer.h"
#include "platform/imaging/headers/PngChunks.h"

namespace platform::imaging {

namespace {

// Qt's reader for one format, named rather than guessed: the bytes were sniffed already.
QImage decodeWithQt(QByteArray bytes, const char* format, qint64 maxPixels, QString* error)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Holds Qt to the named format; left on, this setting lets the content choose another reader.
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid()) {
        Failed(error, QStringLiteral("the picture gives no size: %1").arg(reader.errorString()));
        return {};
    }
    // Has to stay ahead of read(), which allocates the picture.
    if (!CheckPixelBudget(size.width(), size.height(), error, maxPixels))
        return {};
    QImage image = reader.read();
    if (image.isNull())
        Failed(error, reader.errorString());
    return image;
}

} // namespace

QImage DecodeNetworkImage(const QByteArray& bytes, QString* error, qint64 maxPixels)
{
    // A limit of zero or less becomes 1.
    maxPixels = std::clamp<qint64>(maxPixels, 1, kMaxImagePixels);
    switch (DetectContainer(bytes.left(kSniffLength))) {
    case Container::Jpeg:
        return DecodeJpeg(bytes, {}, error, maxPixels);
    case Container::Png: {
        const QByteArray png = PngPictureChunks(bytes, kNetworkSideChunkBudget, error);
        return png.isEmpty() ? QImage() : decodeWithQt(png, "png", maxPixels, error);
    }
    case Container::Gif: {
        // Qt allocates the whole logical screen, which the header gives before any frame.
        const auto le16 = [&](int at) { return qint64(uchar(bytes[at])) | qint64(uchar(bytes[at + 1])) << 8; };
        // le16 reads up to index 9, hence ten bytes. The low byte comes first: 0x40 0x01 gives 64
        // + 256 = 320.
        if (bytes.size() < 10) {
            Failed(error,
                   QStringLiteral("the GIF is damaged: it ends after %1 bytes, within its header").arg(bytes.size()));
            return {};
        }
        if (!CheckPixelBudget(le16(6), le16(8), error, maxPixels))
            return {};
        return decodeWithQt(bytes, "gif", maxPixels, error);
    }
    default:
        Failed(error, QStringLiteral("not a PNG, JPEG or GIF picture"));
        return {};
    }
}

} // namespace platform::imaging
