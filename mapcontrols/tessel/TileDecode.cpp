#include "mapcontrols/tessel/TileSource.h"
#include "platform/imaging/codecs/NetworkImage.h"

namespace mapcontrols::tessel {

namespace {

// A tile is 200 x 200; a reply that claims to be far larger is refused before allocating.
constexpr qint64 kMaxTilePixels = qint64(4096) * 4096;

} // namespace

QImage DecodeTile(const QByteArray& reply)
{
    const QImage image = platform::imaging::DecodeNetworkImage(reply, nullptr, kMaxTilePixels);
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace mapcontrols::tessel
