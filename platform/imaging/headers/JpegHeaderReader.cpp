/*
 * Reads the facts of a JPEG from its marker segments, and thumbnail and resolution from the EXIF
 * data inside. ParseJpegHeader and ReadJpegHeader differ in where the bytes come from: each gives
 * parse() a function that returns bytes at an offset, fewer or none at the end. The EXIF block
 * kept in the header is a small TIFF structure, which ExifThumbnailBytes and ExifResolution walk
 * through TiffView.
 */
#include "platform/imaging/headers/JpegHeaderReader.h"

#include <QFile>
#include <functional>

#include "platform/imaging/FormatCodes.h"

namespace platform::imaging {

namespace {

using ReadAt = std::function<QByteArray(qint64 offset, int length)>;

// JPEG stores its numbers high byte first. The caller checks that both bytes exist.
int be16(const QByteArray& b, int at)
{
    return (uchar(b[at]) << 8) | uchar(b[at + 1]);
}

void parseSof(const QByteArray& seg, JpegHeader& header)
{
    // precision, height, width, component count, then 3 bytes per component
    if (seg.size() < 6)
        return;
    header.height = be16(seg, 1);
    header.width = be16(seg, 3);
    header.components = uchar(seg[5]);
    // The first component's entry starts at byte 6 with its id; byte 7 holds the sampling factors,
    // horizontal in the high half: 0x21 gives 2 and 1.
    if (seg.size() >= 9) {
        header.lumaHorizontal = uchar(seg[7]) >> 4;
        header.lumaVertical = uchar(seg[7]) & 0x0F;
    }
}

// Hops from segment to segment by their lengths and stops at the scan, at the end of the image or
// at damage. What was found until then still counts, provided that a frame with usable dimensions
// was among it.
std::optional<JpegHeader> parse(const ReadAt& readAt)
{
    if (readAt(0, 2) != QByteArray("\xFF\xD8", 2))
        return std::nullopt;
    JpegHeader header;
    bool haveFrame = false;
    qint64 pos = 2;
    // The bound also covers fill bytes and standalone markers, so a long run of them cannot keep
    // the loop going.
    for (int n = 0; n < kMaxJpegSegments; ++n) {
        QByteArray mark = readAt(pos, 2);
        if (mark.size() < 2)
            break;
        if (uchar(mark[0]) != 0xFF)
            break;
        int marker = uchar(mark[1]);
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            break;
        // TEM and the restart markers have no length field; reading one would take the next marker
        // for a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        QByteArray lengthBytes = readAt(pos + 2, 2);
        if (lengthBytes.size() < 2)
            break;
        const int length = be16(lengthBytes, 0);
        // The length counts its own two bytes, so less than 2 is damage and would give a negative
        // payload.
        if (length < 2)
            break;
        const qint64 payloadAt = pos + 4;
        const int payloadLength = length - 2;
        // 0xC4, 0xC8 and 0xCC lie within the frame range but mark Huffman tables, a reserved
        // extension and arithmetic coding conditions.
        const bool isSof = (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC);
        if (isSof && !haveFrame) {
            parseSof(readAt(payloadAt, qMin(payloadLength, 64)), header);
            header.progressive = (marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE);
            haveFrame = true;
        } else if (marker == 0xE0 && header.densityUnit == 0) {
            QByteArray seg = readAt(payloadAt, qMin(payloadLength, 14));
            // After the five identifying bytes come two of version, then the unit at 7 and the
            // densities at 8 and 10, so 12 bytes are needed.
            if (seg.size() >= 12 && seg.startsWith(QByteArray("JFIF\0", 5))) {
                header.densityUnit = uchar(seg[7]);
                header.xDensity = be16(seg, 8);
                header.yDensity = be16(seg, 10);
            }
        } else if (marker == 0xE1 && header.exif.isEmpty() && payloadLength > 6) {
            QByteArray seg = readAt(payloadAt, payloadLength);
            // Other data, such as XMP, uses the same marker, so the identifier decides; the first
            // EXIF block found is kept.
            if (seg.startsWith(QByteArray("Exif\0\0", 6))) {
                // Offsets inside EXIF count from the TIFF header, so the six identifying bytes are
                // dropped, and the file offset moves by the same six.
                header.exif = seg.mid(6);
                header.exifOffsetInFile = payloadAt + 6;
            }
        }
        pos = payloadAt + payloadLength;
    }
    if (!haveFrame || header.width <= 0 || header.height <= 0 || header.components <= 0)
        return std::nullopt;
    return header;
}

// A bounds-checked reader of a TIFF structure held in memory.
struct TiffView
{
    // A reference and not a copy: the array must outlive the view.
    const QByteArray& data;
    bool little = true;

    bool valid() const
    {
        return data.size() >= 8 && (data.startsWith("II*\0") || data.startsWith(QByteArray("MM\0*", 4)));
    }
    // The sum is formed in 64 bits, so two large 32-bit values from the file cannot wrap round and
    // seem to fit.
    bool fits(qint64 at, qint64 n) const { return at >= 0 && n >= 0 && at + n <= data.size(); }
    // Reads outside the data give 0 and not an error; callers treat a 0 offset or length as
    // absent.
    quint32 u16(qint64 at) const
    {
        if (!fits(at, 2))
            return 0;
        const uchar a = uchar(data[at]), b = uchar(data[at + 1]);
        return little ? (a | (b << 8)) : ((a << 8) | b);
    }
    quint32 u32(qint64 at) const
    {
        if (!fits(at, 4))
            return 0;
        return little ? (u16(at) | (u16(at + 2) << 16)) : ((u16(at) << 16) | u16(at + 2));
    }
    // Calls entry(tag, type, count, valueOffset) for each entry of the IFD at offset;
    // returns the next IFD's offset (0 when none or damaged).
    template <typename F> quint32 forEachEntry(quint32 ifd, F entry) const
    {
        if (!fits(ifd, 2))
            return 0;
        const quint32 count = u16(ifd);
        // Checks the whole table at once: 12 bytes for each entry and 4 for the next offset. With
        // 11 entries that is 136 bytes after the count.
        if (!fits(ifd + 2, qint64(count) * 12 + 4))
            return 0;
        for (quint32 i = 0; i < count; ++i) {
            const qint64 at = ifd + 2 + qint64(i) * 12;
            entry(u16(at), u16(at + 2), u32(at + 4), at + 8);
        }
        return u32(ifd + 2 + qint64(count) * 12);
    }
    // Type 3 is a 16-bit value at the front of the 4-byte field. Read as 32 bits, a big-endian 6
    // would come out as 0x00060000.
    quint32 scalar(quint32 type, qint64 valueAt) const { return type == 3 ? u16(valueAt) : u32(valueAt); }
    double rational(qint64 valueAt) const
    {
        // A rational takes 8 bytes and does not fit the field, which holds the offset of numerator
        // and denominator instead. A zero denominator gives 0.
        const quint32 offset = u32(valueAt);
        if (!fits(offset, 8))
            return 0;
        const quint32 d = u32(offset + 4);
        return d ? double(u32(offset)) / d : 0;
    }
};

} // namespace

std::optional<JpegHeader> ParseJpegHeader(const QByteArray& bytes)
{
    return parse([&bytes](qint64 offset, int length) {
        if (offset < 0 || offset >= bytes.size())
            return QByteArray();
        return bytes.mid(offset, length);
    });
}

std::optional<JpegHeader> ReadJpegHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Most headers fit in the first block; read it once, seek only past it.
    const QByteArray first = file.read(128 * 1024);
    return parse([&](qint64 offset, int length) {
        if (offset < 0 || length < 0)
            return QByteArray();
        // Served from memory only when the whole range lies in the first block; a range across its
        // edge is read from the file again.
        if (offset + length <= first.size())
            return first.mid(offset, length);
        if (!file.seek(offset))
            return QByteArray();
        return file.read(length);
    });
}

// Chooses the code by the first component's sampling: 2x2 is 4:1:1 in the kit's naming, 2x1 is
// 4:2:2. With EXIF there are two codes, so whatever is not 2x2 gets ExifJpeg422.
int JpegFormatCode(const JpegHeader& header)
{
    const bool quartered = header.components >= 3 && header.lumaHorizontal == 2 && header.lumaVertical == 2;
    const bool halved = header.components >= 3 && header.lumaHorizontal == 2 && header.lumaVertical == 1;
    if (!header.exif.isEmpty())
        return quartered ? format::ExifJpeg411 : format::ExifJpeg422;
    if (quartered)
        return format::Jfif411;
    if (halved)
        return format::Jfif422;
    return format::Jfif;
}

// The thumbnail is described by the second directory. Returns an empty array if that directory is
// absent or its data does not start like a JPEG.
QByteArray ExifThumbnailBytes(const QByteArray& exifTiff)
{
    TiffView tiff{exifTiff, exifTiff.startsWith("II")};
    if (!tiff.valid())
        return {};
    // The first directory is walked just for the offset of the next one, hence the empty callback.
    const quint32 ifd1 = tiff.forEachEntry(tiff.u32(4), [](quint32, quint32, quint32, qint64) {});
    if (ifd1 == 0)
        return {};
    quint32 offset = 0, length = 0;
    tiff.forEachEntry(ifd1, [&](quint32 tag, quint32 type, quint32, qint64 valueAt) {
        if (tag == 0x0201)
            offset = tiff.scalar(type, valueAt);
        else if (tag == 0x0202)
            length = tiff.scalar(type, valueAt);
    });
    // Offset and length come from the file, so the range is checked before anything is cut out.
    if (offset == 0 || length < 4 || !tiff.fits(offset, length))
        return {};
    QByteArray bytes = exifTiff.mid(offset, length);
    if (!bytes.startsWith("\xFF\xD8"))
        return {};
    return bytes;
}

// Sets both results to 0 before anything else, so they are defined on every return; neither
// pointer may be null.
void ExifResolution(const QByteArray& exifTiff, double* x, double* y)
{
    *x = *y = 0;
    TiffView tiff{exifTiff, exifTiff.startsWith("II")};
    if (!tiff.valid())
        return;
    // Inches are the TIFF default when the unit tag is missing.
    int unit = 2;
    tiff.forEachEntry(tiff.u32(4), [&](quint32 tag, quint32 type, quint32, qint64 valueAt) {
        if (tag == 0x011A)
            *x = tiff.rational(valueAt);
        else if (tag == 0x011B)
            *y = tiff.rational(valueAt);
        else if (tag == 0x0128)
            unit = int(tiff.scalar(type, valueAt));
    });
    // Converted after the walk because the unit's tag follows the two resolutions in tag order:
    // 118.11 per centimetre becomes 300 per inch.
    if (unit == 3) {
        *x *= 2.54;
        *y *= 2.54;
    }
}

} // namespace platform::imaging
