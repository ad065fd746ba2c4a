/*
 * Builds two byte layouts for other encoders: a headerless bitmap made by Qt's BMP writer in
 * memory, and a row compressed as PackBits. Neither keeps state between calls.
 */
#include <QBuffer>
#include <QImageWriter>

#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/writers/RareWriters.h"

namespace platform::imaging::writers {

QByteArray DeviceIndependentBitmap(const QImage& image, int bitsPerPixel)
{
    // Qt's BMP writer lays out a DIB at 1, 8 and 24 bits; the file header in front is dropped.
    const int depth = bitsPerPixel == 1 ? 1 : bitsPerPixel == 8 ? 8 : 24;
    // Any depth other than 1 or 8, 0 included, has become 24 by here.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    const QImage pixels = depth == 24 ? image.convertToFormat(QImage::Format_RGB32) : ConvertToDepth(image, depth);
    if (!writer.write(pixels) || bytes.size() <= 14)
        return {};
    return bytes.mid(14);
}

// The bytes 5 5 5 7 8 8 become FE 05, 00 07, FF 08: a repeat of three, one literal, a repeat of
// two. Both kinds stop at 128 bytes, so the count byte 0x80 is not produced.
QByteArray PackBits(const uchar* row, int length)
{
    QByteArray out;
    int i = 0;
    while (i < length) {
        int run = 1;
        while (i + run < length && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 2) {
            out.append(char(1 - run));
            out.append(char(row[i]));
            i += run;
            continue;
        }
        // The byte at i differs from the next one or is the last, so a literal holds at least one
        // byte and the loop advances. It ends just before the next equal pair.
        int literal = 1;
        while (i + literal < length && literal < 128
               && !(i + literal + 1 < length && row[i + literal] == row[i + literal + 1]))
            ++literal;
        out.append(char(literal - 1));
        out.append(reinterpret_cast<const char*>(row + i), literal);
        i += literal;
    }
    return out;
}

} // namespace platform::imaging::writers
