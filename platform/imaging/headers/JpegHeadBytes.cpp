#include "platform/imaging/headers/JpegHeadBytes.h"

#include <QIODevice>

namespace platform::imaging {

namespace {

constexpr qint64 kReadStep = 64 * 1024; // most heads fit in the first step

// Reads on until bytes holds at least size bytes; false at the end of the file.
bool readUpTo(QIODevice& file, QByteArray& bytes, qint64 size)
{
    while (bytes.size() < size) {
        const QByteArray more = file.read(qMax(size - bytes.size(), kReadStep));
        if (more.isEmpty())
            return false;
        bytes.append(more);
    }
    return true;
}

bool isStandalone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); // TEM and the restart markers
}

} // namespace

QByteArray ReadJpegHead(QIODevice& file)
{
    QByteArray bytes;
    if (!readUpTo(file, bytes, 2) || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8)
        return {};
    qint64 at = 2;
    while (readUpTo(file, bytes, at + 2) && uchar(bytes[at]) == 0xFF) {
        const uchar marker = uchar(bytes[at + 1]);
        if (marker == 0xDA)
            return bytes.left(at + 2);
        if (marker == 0xFF) { // a fill byte before the marker
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xD8)
            return {}; // the image ends (or starts again) before any scan
        if (isStandalone(marker)) {
            at += 2;
            continue;
        }
        if (!readUpTo(file, bytes, at + 4))
            return {};
        const int length = (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]);
        if (length < 2)
            return {};
        at += 2 + length;
    }
    return {};
}

} // namespace platform::imaging
