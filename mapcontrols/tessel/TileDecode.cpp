#include <QBuffer>
#include <QImageReader>

#include "mapcontrols/tessel/TileSource.h"

namespace mapcontrols::tessel {

QImage DecodeTile(const QByteArray& reply)
{
    QBuffer buffer;
    buffer.setData(reply);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A tile is 200 x 200; refuse to allocate for a reply that claims to be huge.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > 4096 || size.height() > 4096))
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace mapcontrols::tessel
