#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/writers/Bytes.h"
#include "platform/imaging/writers/RareWriters.h"

namespace platform::imaging::writers {

namespace {

// A record: type, then its length in one byte, or 0xFF and a word, or 0xFF and two words
// with the top bit of the first set.
void record(Bytes& out, int type, const QByteArray& body)
{
    out.u8(type);
    const auto length = quint32(body.size());
    if (length < 0xFF) {
        out.u8(int(length));
    } else if (length < 0x8000) {
        out.u8(0xFF);
        out.le16(int(length));
    } else {
        out.u8(0xFF);
        out.le16(int(0x8000 | (length >> 16)));
        out.le16(int(length & 0xFFFF));
    }
    out.data.append(body);
}

// WPG's run-length code: 0x80 | n then a byte repeats it n times; n (1 to 127) then n bytes
// copies them.
QByteArray runLength(const uchar* row, int length)
{
    QByteArray out;
    int i = 0;
    while (i < length) {
        int run = 1;
        while (i + run < length && run < 127 && row[i + run] == row[i])
            ++run;
        if (run >= 3) {
            out.append(char(0x80 | run));
            out.append(char(row[i]));
            i += run;
            continue;
        }
        int literal = 0;
        while (i + literal < length && literal < 127
               && !(i + literal + 2 < length && row[i + literal] == row[i + literal + 1]
                    && row[i + literal] == row[i + literal + 2]))
            ++literal;
        out.append(char(literal));
        out.append(reinterpret_cast<const char*>(row + i), literal);
        i += literal;
    }
    return out;
}

} // namespace

QByteArray EncodeWpg(const QImage& image)
{
    if (image.isNull() || image.width() > 0x7FFF || image.height() > 0x7FFF)
        return {};
    const QImage indexed = PalettedImage(image, 256);
    const int w = indexed.width(), h = indexed.height();
    Bytes out;
    out.u8(0xFF);
    out.data.append("WPC", 3);
    out.le32(16); // where the records start
    out.u8(1);    // product: WordPerfect
    out.u8(0x16); // file type: graphics
    out.u8(1);    // major version
    out.u8(0);    // minor version
    out.le16(0);  // not encrypted
    out.le16(0);  // reserved
    Bytes start;
    start.u8(1);
    start.u8(0);
    start.le16(w * 16); // page size in 1/1200 inch at 75 dpi
    start.le16(h * 16);
    record(out, 0x0F, start.data);

    Bytes colours;
    const QList<QRgb> table = indexed.colorTable();
    colours.le16(0);
    colours.le16(int(table.size()));
    for (QRgb c : table) {
        colours.u8(qRed(c));
        colours.u8(qGreen(c));
        colours.u8(qBlue(c));
    }
    record(out, 0x0E, colours.data);

    Bytes bitmap;
    bitmap.le16(w);
    bitmap.le16(h);
    bitmap.le16(8);
    bitmap.le16(75);
    bitmap.le16(75);
    for (int y = 0; y < h; ++y)
        bitmap.data.append(runLength(indexed.constScanLine(y), w));
    record(out, 0x0B, bitmap.data);
    record(out, 0x10, {});
    return out.data;
}

} // namespace platform::imaging::writers
