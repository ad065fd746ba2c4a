/*
 * Wraps one bitmap in a placeable Windows metafile. The drawing records are built first, since the
 * headers in front of them state their total size and the largest one. The records set the
 * window's origin and extent to the picture's size and stretch the bitmap over it. Sizes are
 * counted in 16-bit words, so each record needs an even number of bytes.
 */
#include "platform/imaging/writers/Bytes.h"
#include "platform/imaging/writers/RareWriters.h"

namespace platform::imaging::writers {

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr int kSetWindowOrg = 0x020B;
constexpr int kSetWindowExt = 0x020C;
constexpr int kStretchDib = 0x0F43;
constexpr quint32 kSourceCopy = 0x00CC0020;

// The 3 words are the size field (two) and the function (one). An origin of 4 bytes therefore
// gives a size of 3 + 2 = 5.
void record(Bytes& out, int function, const QByteArray& parameters)
{
    out.le32(quint32(3 + parameters.size() / 2)); // in 16-bit words, header included
    out.le16(function);
    out.data.append(parameters);
}

} // namespace

QByteArray EncodeWmf(const QImage& image, int bitsPerPixel)
{
    // Coordinates are signed 16-bit numbers, so 32767 is the largest side.
    if (image.isNull() || image.width() > 0x7FFF || image.height() > 0x7FFF)
        return {};
    QByteArray dib = DeviceIndependentBitmap(image, bitsPerPixel);
    if (dib.isEmpty())
        return {};
    // Without this an odd byte would be lost in the halved sizes and the next record would start
    // off a word boundary.
    if (dib.size() % 2)
        dib.append('\0');
    const int w = image.width(), h = image.height();

    Bytes records;
    Bytes origin;
    origin.le16(0);
    origin.le16(0);
    record(records, kSetWindowOrg, origin.data);
    Bytes extent;
    extent.le16(h);
    extent.le16(w);
    record(records, kSetWindowExt, extent.data);
    Bytes stretch; // parameters come last to first
    stretch.le32(kSourceCopy);
    stretch.le16(0); // colours are RGB values
    for (int v : {h, w, 0, 0, h, w, 0, 0})
        stretch.le16(v);
    stretch.data.append(dib);
    record(records, kStretchDib, stretch.data);
    // The bitmap record is the largest: 3 words of header and 11 of parameters come before the
    // bitmap, against 5 words for each window record and 3 for the end.
    const int largest = 3 + int(stretch.data.size() / 2);
    record(records, 0, {}); // end of file

    Bytes out;
    out.le32(kPlaceableKey);
    const int placeable[] = {0, 0, 0, w, h, 96}; // handle, bounds, units an inch
    // XOR of the ten words before the checksum. The key gives 0xCDD7 ^ 0x9AC6 = 0x5711; for a 100
    // x 100 picture the equal sides cancel and 96 makes it 0x5771. The reserved zeros written
    // after the loop change nothing.
    int checksum = int(kPlaceableKey & 0xFFFF) ^ int(kPlaceableKey >> 16);
    for (int v : placeable) {
        out.le16(v);
        checksum ^= v;
    }
    out.le32(0);
    out.le16(checksum);
    out.le16(1); // in memory
    out.le16(9); // header words
    out.le16(0x0300);
    // Counts the 9-word header and the records, but not the placeable header in front.
    out.le32(quint32(9 + records.data.size() / 2));
    out.le16(0);
    out.le32(quint32(largest));
    out.le16(0);
    out.data.append(records.data);
    return out.data;
}

} // namespace platform::imaging::writers
