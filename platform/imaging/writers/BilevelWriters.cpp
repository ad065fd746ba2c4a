#include <vector>

#include "platform/imaging/writers/Bytes.h"
#include "platform/imaging/writers/RareWriters.h"

namespace platform::imaging::writers {

namespace {

/// Rows of packed bits (first pixel in the high bit) for a width x height page: the picture
/// sits at the top left, cut off where the page ends, white where it does not reach.
std::vector<QByteArray> packedRows(const QImage& image, int width, int height, bool oneIsBlack)
{
    const QImage mono = image.convertToFormat(QImage::Format_Mono, Qt::DiffuseDither);
    const QList<QRgb> table = mono.colorTable();
    const bool zeroIsBlack = !table.isEmpty() && qGray(table[0]) < 128;
    const int rowBytes = (width + 7) / 8;
    std::vector<QByteArray> rows(size_t(height), QByteArray(rowBytes, char(oneIsBlack ? 0x00 : 0xFF)));
    for (int y = 0; y < std::min(height, mono.height()); ++y) {
        const uchar* in = mono.constScanLine(y);
        auto* out = reinterpret_cast<uchar*>(rows[size_t(y)].data());
        for (int x = 0; x < std::min(width, mono.width()); ++x) {
            const bool bit = (in[x >> 3] >> (7 - (x & 7))) & 1;
            const bool black = bit ? !zeroIsBlack : zeroIsBlack;
            const uchar mask = uchar(0x80 >> (x & 7));
            if (black == oneIsBlack)
                out[x >> 3] |= mask;
            else
                out[x >> 3] &= uchar(~mask);
        }
    }
    return rows;
}

} // namespace

QByteArray EncodeMacPaint(const QImage& image)
{
    if (image.isNull())
        return {};
    // A MacPaint page is always 576 x 720; the header holds the version and 38 fill patterns.
    constexpr int kWidth = 576, kHeight = 720;
    Bytes out;
    out.be32(2);
    out.zeros(38 * 8 + 204);
    for (const QByteArray& row : packedRows(image, kWidth, kHeight, true))
        out.data.append(PackBits(reinterpret_cast<const uchar*>(row.constData()), int(row.size())));
    return out.data;
}

QByteArray EncodeMsp(const QImage& image)
{
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF)
        return {};
    const int header[] = {0x6144, 0x4D6E, image.width(), image.height(), 1, 1, 1, 1, 0, 0, 1, 1};
    Bytes out;
    int checksum = 0;
    for (int word : header) {
        out.le16(word);
        checksum ^= word;
    }
    out.le16(checksum); // all sixteen header words XOR to zero
    out.zeros(6);
    for (const QByteArray& row : packedRows(image, image.width(), image.height(), false))
        out.data.append(row);
    return out.data;
}

} // namespace platform::imaging::writers
