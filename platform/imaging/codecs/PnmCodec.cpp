/*
 * Writes a QImage as a portable bitmap, greymap or pixmap, in ASCII or binary. EncodePnm reads
 * kind and encoding from the format code, converts the image to grey or RGB, and builds the whole
 * file in one byte array, header first and then row by row. ASCII rows go through
 * appendAsciiSamples. The file is opened only once that array is complete.
 */
#include "platform/imaging/codecs/PnmCodec.h"

#include <QFile>

#include "platform/imaging/DiskFull.h"
#include "platform/imaging/ErrorText.h"
#include "platform/imaging/FormatCodes.h"

namespace platform::imaging {

namespace {

// ASCII samples, lines kept under the 70 characters the format allows.
void appendAsciiSamples(QByteArray& out, const QList<int>& samples)
{
    // Characters on the current line so far. With three-digit samples 17 fit: 17 * 3 + 16 spaces =
    // 67, and one more would make 71.
    int column = 0;
    for (int sample : samples) {
        const QByteArray text = QByteArray::number(sample);
        if (column > 0 && column + 1 + text.size() > 70) {
            out.append('\n');
            column = 0;
        } else if (column > 0) {
            out.append(' ');
            ++column;
        }
        out.append(text);
        column += int(text.size());
    }
    // Ends the line after each call, so a picture row starts on a new one.
    out.append('\n');
}

} // namespace

bool EncodePnm(const QImage& image, const QString& path, int formatCode, QString* error)
{
    const bool bitmap = formatCode == format::PbmAscii || formatCode == format::PbmBinary;
    const bool greymap = formatCode == format::PgmAscii || formatCode == format::PgmBinary;
    const bool pixmap = formatCode == format::PpmAscii || formatCode == format::PpmBinary;
    if (!bitmap && !greymap && !pixmap)
        return Failed(error, QStringLiteral("format %1 is not a portable bitmap format").arg(formatCode));
    const bool ascii
        = formatCode == format::PbmAscii || formatCode == format::PgmAscii || formatCode == format::PpmAscii;
    const QImage source = image.convertToFormat(bitmap        ? QImage::Format_Grayscale8
                                                    : greymap ? QImage::Format_Grayscale8
                                                              : QImage::Format_RGB888);
    // A null input image converts to null and ends here too.
    if (source.isNull())
        return Failed(error, QStringLiteral("not enough memory to convert the image"));
    const int width = source.width(), height = source.height();
    // The kinds count 1 to 3 in ASCII and 4 to 6 in binary: a binary greymap is 2 + 3 = P5.
    const int magic = (bitmap ? 1 : greymap ? 2 : 3) + (ascii ? 0 : 3);
    QByteArray out = QByteArray("P") + QByteArray::number(magic) + '\n' + QByteArray::number(width) + ' '
        + QByteArray::number(height) + '\n';
    // The largest sample value; bitmaps have no such header field.
    if (!bitmap)
        out.append("255\n");
    const int channels = pixmap ? 3 : 1;
    for (int y = 0; y < height; ++y) {
        const uchar* line = source.constScanLine(y);
        if (bitmap) {
            // 1 is black; a grey below the middle counts as black.
            if (ascii) {
                QList<int> samples;
                for (int x = 0; x < width; ++x)
                    samples << (line[x] < 128 ? 1 : 0);
                appendAsciiSamples(out, samples);
            } else {
                // Rows start on a whole byte, leftmost pixel in the highest bit. At width 10 a row
                // takes 2 bytes, pixel 9 sets 0x80 >> 1 = 0x40 in the second, and the unused bits
                // stay 0.
                QByteArray packed((width + 7) / 8, '\0');
                for (int x = 0; x < width; ++x)
                    if (line[x] < 128)
                        packed[x / 8] = char(uchar(packed[x / 8]) | (0x80 >> (x % 8)));
                out.append(packed);
            }
        } else if (ascii) {
            QList<int> samples;
            for (int i = 0; i < width * channels; ++i)
                samples << line[i];
            appendAsciiSamples(out, samples);
        } else {
            // Takes the pixel bytes only, since QImage pads its rows to 4 bytes: 5 RGB pixels are
            // 15 bytes in a row of 16.
            out.append(reinterpret_cast<const char*>(line), qsizetype(width) * channels);
        }
    }
    QFile file(path);
    // A write that takes fewer bytes than given counts as failed, not just one that returns -1.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size())
        return FailedWrite(error, QStringLiteral("cannot write %1").arg(path), path, file.errorString());
    return true;
}

} // namespace platform::imaging
