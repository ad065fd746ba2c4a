#pragma once

#include <QImage>
#include <QString>

namespace mapcontrols::tessel {

/// Where the map's tile pictures come from. One blocking call per tile on the caller's thread:
/// the map is composed synchronously and must not run the event loop while it waits.
class TileSource
{
public:
    virtual ~TileSource() = default;
    /// The decoded picture at a request address, or a null image when the request failed,
    /// the reply is not a picture or it did not come within timeLimitMs.
    virtual QImage fetchTile(const QString& url, int timeLimitMs) = 0;
};

/// Decodes a tile reply within the bounds for network pictures; a null image for anything
/// else.
QImage DecodeTile(const QByteArray& reply);

} // namespace mapcontrols::tessel
