/*
 * Turns raw SANE frame data into pixels of a QImage. The sizes are checked against each other and
 * against the data first, because the copy loops index without further checks. A colour page sent
 * as separate channel frames grows over several calls, so the caller passes the same image each
 * time.
 */
#include "platform/scanner/SaneFrames.h"

namespace platform::scanner {

namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// One sample as 8 bits; 1-bit data is SANE's line art, where a set bit is black.
int Sample(const uchar* line, int depth, int index)
{
    // In 1-bit data the leftmost pixel is the highest bit: index 10 is byte 1, mask 0x80 >> 2 =
    // 0x20. A 16-bit sample keeps its high byte.
    switch (depth) {
    case 1:
        return (line[index / 8] & (0x80 >> (index % 8))) ? 0 : 255;
    case 16: // SANE gives 16-bit samples in the host's byte order.
        return reinterpret_cast<const quint16*>(line)[index] >> 8;
    default:
        return line[index];
    }
}

bool sizesFit(const SaneFrame& frame, qsizetype dataSize, QString* error)
{
    const int samplesPerPixel = frame.kind == SaneFrame::Rgb ? 3 : 1;
    if (frame.pixelsPerLine <= 0 || frame.lines <= 0 || (frame.depth != 1 && frame.depth != 8 && frame.depth != 16))
        return fail(error, QStringLiteral("the scanner sent a frame of no size or an unknown depth"));
    // Widened before multiplying, since the product of two ints could overflow.
    if (qint64(frame.pixelsPerLine) * frame.lines > kMaxScanPixels)
        return fail(error, QStringLiteral("the scanned page is too large"));
    // Counted in bits because samples are packed: 10 line-art pixels need 10 bits, so a line of
    // one byte (8) fails and one of two (16) passes.
    const qint64 lineBits = qint64(frame.pixelsPerLine) * samplesPerPixel * frame.depth;
    if (qint64(frame.bytesPerLine) * 8 < lineBits)
        return fail(error, QStringLiteral("the scanner's line length does not fit its width"));
    if (qint64(frame.bytesPerLine) * frame.lines > dataSize)
        return fail(error, QStringLiteral("the scan ended early"));
    return true;
}

} // namespace

bool AddSaneFrame(QImage& page, const SaneFrame& frame, const QByteArray& data, QString* error)
{
    if (!sizesFit(frame, data.size(), error))
        return false;
    const bool channel
        = frame.kind == SaneFrame::Red || frame.kind == SaneFrame::Green || frame.kind == SaneFrame::Blue;
    // A Gray or Rgb frame replaces whatever page was there; a channel frame keeps an existing one.
    if (!channel || page.isNull()) {
        page = QImage(frame.pixelsPerLine, frame.lines,
                      frame.kind == SaneFrame::Gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        if (page.isNull())
            return fail(error, QStringLiteral("not enough memory for the scanned page"));
        // A new QImage holds uninitialised memory, which would show in the channels not yet
        // filled.
        if (channel)
            page.fill(Qt::black);
    }
    if (page.width() != frame.pixelsPerLine || page.height() != frame.lines)
        return fail(error, QStringLiteral("the scanner's colour frames differ in size"));
    // Byte position inside an RGB888 pixel; Red and the kinds that ignore it get 0.
    const int offset = frame.kind == SaneFrame::Green ? 1 : frame.kind == SaneFrame::Blue ? 2 : 0;
    for (int y = 0; y < frame.lines; ++y) {
        const auto* in = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * frame.bytesPerLine;
        uchar* out = page.scanLine(y);
        for (int x = 0; x < frame.pixelsPerLine; ++x) {
            if (frame.kind == SaneFrame::Gray) {
                out[x] = uchar(Sample(in, frame.depth, x));
            } else if (frame.kind == SaneFrame::Rgb) {
                for (int c = 0; c < 3; ++c)
                    out[3 * x + c] = uchar(Sample(in, frame.depth, 3 * x + c));
            } else {
                out[3 * x + offset] = uchar(Sample(in, frame.depth, x));
            }
        }
    }
    return true;
}

} // namespace platform::scanner
