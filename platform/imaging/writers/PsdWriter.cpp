/*
 * Writes a flattened Photoshop file: header, colour table, two empty sections, then uncompressed
 * pixels. The depth asked for and whether the picture is grey choose one of four modes, and that
 * mode then settles the channel count, the sample size, the table and the pixel layout. Numbers
 * are big-endian.
 */
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/writers/Bytes.h"
#include "platform/imaging/writers/RareWriters.h"

namespace platform::imaging::writers {

namespace {

// These values go into the header as they are, so they must not be renumbered.
enum PsdMode
{
    Bitmap = 0,
    Grayscale = 1,
    Indexed = 2,
    Rgb = 3,
};

} // namespace

QByteArray EncodePsd(const QImage& image, int bitsPerPixel)
{
    if (image.isNull())
        return {};
    const int depth = bitsPerPixel ? bitsPerPixel : image.depth() == 1 ? 1 : image.isGrayscale() ? 8 : 24;
    QImage pixels;
    PsdMode mode = Rgb;
    if (depth == 1) {
        pixels = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_Mono);
        mode = Bitmap;
    } else if (depth <= 8 && image.isGrayscale()) {
        pixels = image.convertToFormat(QImage::Format_Grayscale8);
        mode = Grayscale;
    } else if (depth <= 8) {
        pixels = PalettedImage(image, 256);
        mode = Indexed;
    } else {
        pixels = image.convertToFormat(QImage::Format_RGB888);
    }
    const int w = pixels.width(), h = pixels.height();
    const int channels = mode == Rgb ? 3 : 1;
    Bytes out;
    out.data.append("8BPS", 4);
    out.be16(1);
    out.zeros(6);
    out.be16(channels);
    out.be32(quint32(h));
    out.be32(quint32(w));
    out.be16(mode == Bitmap ? 1 : 8);
    out.be16(mode);
    // The table is always 3 x 256 = 768 bytes; a shorter palette is filled up with zeros to keep
    // that length. u8 keeps only the low byte, so 0xFF102030 shifted by 16 gives 0x10.
    if (mode == Indexed) { // 256 reds, then greens, then blues
        const QList<QRgb> table = pixels.colorTable();
        out.be32(768);
        for (int shift : {16, 8, 0})
            for (int i = 0; i < 256; ++i)
                out.u8(i < table.size() ? int(table[i] >> shift) : 0);
    } else {
        out.be32(0);
    }
    out.be32(0);          // image resources
    out.be32(0);          // layers and masks
    out.be16(0);          // raw planes
    if (mode == Bitmap) { // a set bit is black
        // Either bit value of a mono QImage can mean black, depending on its colour table, so the
        // table decides whether the rows are inverted.
        const bool zeroIsBlack = qGray(pixels.color(0)) < 128;
        for (int y = 0; y < h; ++y) {
            // Copies only the bytes that hold pixels, without the scan line's padding: a width of
            // 10 takes 2 bytes.
            QByteArray row(reinterpret_cast<const char*>(pixels.constScanLine(y)), (w + 7) / 8);
            if (zeroIsBlack)
                for (char& c : row)
                    c = char(~c);
            out.data.append(row);
        }
        return out.data;
    }
    // Samples are stored plane by plane, all of red before green and blue, while the RGB line
    // interleaves them. For x = 2 and c = 1 the sample is byte 2 x 3 + 1 = 7. With one channel
    // this copies the line's first w bytes.
    for (int c = 0; c < channels; ++c)
        for (int y = 0; y < h; ++y) {
            const uchar* line = pixels.constScanLine(y);
            for (int x = 0; x < w; ++x)
                out.u8(line[x * channels + c]);
        }
    return out.data;
}

} // namespace platform::imaging::writers
