#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace mapcontrols::tessel {

/// True once the drawing that asked has been given up (checked between bytes and tiles).
using CancelCheck = std::function<bool()>;

/// Where the map's tile pictures come from. One blocking call per tile, made off the window's
/// thread by the drawing's job, one tile after another: a source must not touch widgets and
/// must bear being called from a thread other than the one that made it.
class TileSource
{
public:
    virtual ~TileSource() = default;
    /// The decoded picture at a request address, or a null image when the request failed,
    /// the reply is not a picture, the server kept silent past the source's own bound or
    /// cancelled said so.
    virtual QImage fetchTile(const QString& url, const CancelCheck& cancelled) = 0;
};

/// Decodes a tile reply within the bounds for network pictures; a null image for anything
/// else.
QImage DecodeTile(const QByteArray& reply);

} // namespace mapcontrols::tessel
