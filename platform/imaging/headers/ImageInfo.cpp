/*
 * Turns the headers of the supported image files into one common ImageInfo. ReadImageInfo and
 * ReadPageInfo go through OpenedPhoto, which comes back to ParsePageInfo with the bytes and the
 * container; that function picks the parser. The parsers here return std::nullopt for headers they
 * cannot use, and they leave fileSize at 0. Resolutions are converted to dots per inch on the way,
 * whatever unit the file uses.
 */
#include "platform/imaging/headers/ImageInfo.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <limits>
#include <memory>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/codecs/DicomFile.h"
#include "platform/imaging/codecs/TiffSupport.h"
#include "platform/imaging/headers/FileSniffer.h"
#include "platform/imaging/headers/GifBlocks.h"
#include "platform/imaging/headers/JpegHeaderReader.h"
#include "platform/imaging/headers/OpenedPhoto.h"
#include "platform/imaging/headers/PngChunks.h"

namespace platform::imaging {

namespace {

// Neither this nor le32 checks bounds; the caller must have made sure that the bytes are there.
quint32 le16(const QByteArray& b, int at)
{
    return uchar(b[at]) | (uchar(b[at + 1]) << 8);
}
qint32 le32(const QByteArray& b, int at)
{
    return qint32(le16(b, at) | (le16(b, at + 2) << 16));
}

QString tiffCompressionText(uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE:
        return QStringLiteral("Uncompressed");
    case COMPRESSION_LZW:
        return QStringLiteral("LZW");
    case COMPRESSION_PACKBITS:
        return QStringLiteral("PackBits");
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
        return QStringLiteral("CCITT");
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG:
        return QStringLiteral("JPEG");
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        return QStringLiteral("Deflate");
    default:
        return QStringLiteral("Other");
    }
}

// Counts the pages first, then goes back to the wanted one and reads its tags. Pages are numbered
// from 0.
std::optional<ImageInfo> tiffInfo(const QByteArray& bytes, int page)
{
    std::unique_ptr<TIFF, TiffCloser> tiff(OpenTiffBytes(bytes));
    if (!tiff)
        return std::nullopt;
    // Count pages without trusting the file: libtiff stops at loops, we stop at a bound.
    int pages = 1;
    while (pages < 10000 && TIFFReadDirectory(tiff.get()))
        ++pages;
    // Counting has moved the current directory to the last page read, so the wanted one must be
    // selected again, even for page 0.
    if (page < 0 || page >= pages || !TIFFSetDirectory(tiff.get(), tdir_t(page)))
        return std::nullopt;
    ImageInfo info;
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, compression = COMPRESSION_NONE, unit = RESUNIT_INCH;
    float x = 0, y = 0;
    // An image without dimensions is refused, while the tags below may be missing and then keep a
    // default.
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width)
        || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height))
        return std::nullopt;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    TIFFGetField(tiff.get(), TIFFTAG_XRESOLUTION, &x);
    TIFFGetField(tiff.get(), TIFFTAG_YRESOLUTION, &y);
    // The sizes are unsigned in the file but int in ImageInfo; a larger value would turn negative
    // there.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return std::nullopt;
    info.width = int(width);
    info.height = int(height);
    // Depth per pixel, not per sample: 8 bits in 3 samples give 24, and a bilevel page gives 1.
    info.bitsPerPixel = int(bits) * samples;
    info.formatCode = TiffFormatCode(tiff.get());
    info.compression = tiffCompressionText(compression);
    // Dots per centimetre times 2.54 are dots per inch: 118.11 becomes 300.
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    info.xResolution = x * perInch;
    info.yResolution = y * perInch;
    info.pageCount = pages;
    return info;
}

std::optional<ImageInfo> pngInfo(const QByteArray& bytes)
{
    const auto header = ParsePngHeader(bytes);
    if (!header)
        return std::nullopt;
    ImageInfo info;
    info.width = header->width;
    info.height = header->height;
    info.bitsPerPixel = header->bitsPerPixel();
    info.formatCode = format::Png;
    info.pageCount = 1;
    info.compression = QStringLiteral("Deflate");
    info.xResolution = header->xDotsPerInch;
    info.yResolution = header->yDotsPerInch;
    return info;
}

std::optional<ImageInfo> gifInfo(const QByteArray& bytes)
{
    const auto summary = ParseGif(bytes);
    if (!summary)
        return std::nullopt;
    ImageInfo info;
    info.width = summary->width;
    info.height = summary->height;
    info.bitsPerPixel = summary->bitsPerPixel;
    info.formatCode = format::Gif;
    // A file with a valid header but no image block still counts as one page, so page 0 can be
    // asked for.
    info.pageCount = qMax(1, summary->frameCount);
    info.compression = QStringLiteral("LZW");
    return info;
}

// Tells the two header layouts apart by the size field at offset 14. The old 12-byte header has
// 16-bit dimensions and names neither compression nor resolution, so those fields stay empty.
std::optional<ImageInfo> bmpInfo(const QByteArray& bytes)
{
    // 14 bytes of file header and 40 of info header hold everything read here; the core header
    // ends at 26.
    const QByteArray head = bytes.left(54);
    if (head.size() < 26)
        return std::nullopt;
    ImageInfo info;
    const quint32 headerSize = quint32(le32(head, 14));
    if (headerSize == 12) { // OS/2 1.x core header
        info.width = int(le16(head, 18));
        info.height = int(le16(head, 20));
        info.bitsPerPixel = int(le16(head, 24));
        info.formatCode = 14;
    } else if (head.size() >= 54) {
        info.width = le32(head, 18);
        // A negative height marks rows stored top down; the lowest one has no positive
        // counterpart, so the sign is dropped in 64 bits and such a height refused below.
        const qint64 height = qAbs(qint64(le32(head, 22)));
        info.height = height > std::numeric_limits<qint32>::max() ? 0 : int(height);
        info.bitsPerPixel = int(le16(head, 28));
        const qint32 compression = le32(head, 30);
        // Values 1 and 2 are the run-length codings for 8 and 4 bits per pixel.
        info.formatCode = (compression == 1 || compression == 2) ? format::BmpRle : format::Bmp;
        info.compression = info.formatCode == format::BmpRle ? QStringLiteral("RLE") : QStringLiteral("Uncompressed");
        // The file counts pixels per metre, and an inch is 0.0254 m: 2835 gives 72.009, rounded to
        // 72.
        info.xResolution = qRound(le32(head, 38) * 0.0254);
        info.yResolution = qRound(le32(head, 42) * 0.0254);
    } else {
        return std::nullopt;
    }
    // Also catches the height set to 0 above and a negative width.
    if (info.width <= 0 || info.height <= 0 || info.bitsPerPixel <= 0)
        return std::nullopt;
    info.pageCount = 1;
    return info;
}

// Leaves the dimensions to Qt's image reader and fills in code and depth by container. Without a
// Qt plugin that can tell the size, the file is refused.
std::optional<ImageInfo> otherInfo(const QByteArray& bytes, Container container)
{
    // QBuffer needs a non-const array. The array must outlive the buffer and the buffer the
    // reader, which this order of declaration ensures.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    ImageInfo info;
    info.width = size.width();
    info.height = size.height();
    // Readers that cannot count images report 0; the file still holds one.
    info.pageCount = qMax(1, reader.imageCount());
    const QByteArray head = bytes.left(2);
    switch (container) {
    case Container::Pnm: {
        // The kit numbers them bitmap, greymap, pixmap, each ASCII then binary; the magic
        // numbers run P1-P3 ASCII, P4-P6 binary.
        static constexpr int kPnmCodes[] = {format::PbmAscii,  format::PgmAscii,  format::PpmAscii,
                                            format::PbmBinary, format::PgmBinary, format::PpmBinary};
        const int kind = head.size() == 2 ? head[1] - '0' : 0;
        if (kind < 1 || kind > 6)
            return std::nullopt;
        // Kind 5, from "P5", takes entry 4, the binary greymap, and gets 8 bits below.
        info.formatCode = kPnmCodes[kind - 1];
        info.bitsPerPixel = (kind == 1 || kind == 4) ? 1 : (kind == 2 || kind == 5) ? 8 : 24;
        break;
    }
    case Container::Icon:
        info.formatCode = format::Icon;
        info.bitsPerPixel = 32;
        break;
    case Container::Psd:
        info.formatCode = format::Psd;
        info.bitsPerPixel = 24;
        break;
    default:
        return std::nullopt;
    }
    return info;
}

} // namespace

// Fills the info from a parsed header alone. The resolution in the EXIF data goes first; the JFIF
// density is the fallback.
ImageInfo JpegImageInfo(const JpegHeader& header)
{
    ImageInfo info;
    info.width = header.width;
    info.height = header.height;
    // Counts 8 bits for each component: 3 components give 24, a grey image with one gives 8.
    info.bitsPerPixel = header.components * 8;
    info.formatCode = JpegFormatCode(header);
    info.pageCount = 1;
    info.compression = QStringLiteral("JPEG");
    if (!header.exif.isEmpty())
        ExifResolution(header.exif, &info.xResolution, &info.yResolution);
    // Density unit 0 means that the numbers are just an aspect ratio, so they must not be taken
    // for a resolution. Unit 2 is dots per centimetre.
    if (info.xResolution == 0 && header.densityUnit != 0) {
        const double perInch = header.densityUnit == 2 ? 2.54 : 1.0;
        info.xResolution = header.xDensity * perInch;
        info.yResolution = header.yDensity * perInch;
    }
    return info;
}

// The bytes must belong to the given container; the kind is not detected again here. TIFF is the
// one format whose pages are parsed separately.
std::optional<ImageInfo> ParsePageInfo(Container container, const QByteArray& bytes, const QString& path, int page)
{
    if (page != 0 && container != Container::Tiff) {
        // Other formats describe their pages (GIF frames, DICOM frames) once, in the header.
        auto info = ParsePageInfo(container, bytes, path, 0);
        if (!info || page < 0 || page >= info->pageCount)
            return std::nullopt;
        return info;
    }
    switch (container) {
    case Container::Jpeg:
        if (const auto header = ParseJpegHeader(bytes))
            return JpegImageInfo(*header);
        return std::nullopt;
    case Container::Tiff:
        return tiffInfo(bytes, page);
    case Container::Png:
        return pngInfo(bytes);
    case Container::Gif:
        return gifInfo(bytes);
    case Container::Bmp:
        return bmpInfo(bytes);
    case Container::Dicom:
        // Goes to the file by its path and leaves bytes unused, so the path must be valid for
        // DICOM.
        return ReadDicomInfo(path);
    case Container::Psd:
    case Container::Pnm:
    case Container::Icon:
        return otherInfo(bytes, container);
    case Container::Empty:
    case Container::Unknown:
        break;
    }
    return std::nullopt;
}

std::optional<ImageInfo> ReadImageInfo(const QString& path)
{
    return ReadPageInfo(path, 0);
}

std::optional<ImageInfo> ReadPageInfo(const QString& path, int page)
{
    // OpenedPhoto reads through ParsePageInfo, so ParsePageInfo must not call this function, or
    // the two would call each other without end.
    return OpenedPhoto(path).pageInfo(page);
}

} // namespace platform::imaging
