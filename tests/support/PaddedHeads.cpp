/*
 * Builds a JPEG with a bulky head by splicing copies of one filler segment into a given picture.
 * The split point is either just past the two-byte start marker or the end of the leading
 * application segments.
 */
#include "support/PaddedHeads.h"

namespace fixtures {

namespace {

constexpr int kLargestPayload = 65533; // a segment's length field counts itself

// Where the application segments (APP0 to APP15) that follow the start-of-image end.
qsizetype afterLeadingAppSegments(const QByteArray& jpeg)
{
    qsizetype at = 2;
    // The length counts its own two bytes but not the marker: a length of 16 moves at from 2 to
    // 20.
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF && (uchar(jpeg[at + 1]) & 0xF0) == 0xE0)
        at += 2 + ((uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]));
    // A length that points past the end is held to the file's size.
    return qMin(at, jpeg.size());
}

} // namespace

QByteArray JpegSegment(uchar marker, int payload, const QByteArray& signature)
{
    QByteArray bytes(4 + payload, '\x5a');
    bytes[0] = '\xff';
    bytes[1] = char(marker);
    // Big-endian, and it includes itself: the largest payload, 65533, gives 65535, the most two
    // bytes hold.
    bytes[2] = char((payload + 2) >> 8);
    bytes[3] = char((payload + 2) & 0xff);
    bytes.replace(4, qMin(signature.size(), qsizetype(payload)), signature.left(payload));
    return bytes;
}

QByteArray PadJpegHead(const QByteArray& jpeg, qint64 bytes, uchar marker, PadPlace place, const QByteArray& signature)
{
    if (!jpeg.startsWith("\xff\xd8"))
        return {};
    const QByteArray filler = JpegSegment(marker, kLargestPayload, signature);
    const qsizetype at = place == PadPlace::AfterStart ? 2 : afterLeadingAppSegments(jpeg);
    QByteArray padded;
    padded.reserve(qsizetype(jpeg.size() + bytes + filler.size()));
    padded += jpeg.left(at);
    // Only whole segments are added, so the total may overshoot: 100000 bytes asked for gives two
    // of 65537.
    for (qint64 added = 0; added < bytes; added += filler.size())
        padded += filler;
    padded += jpeg.mid(at);
    return padded;
}

} // namespace fixtures
