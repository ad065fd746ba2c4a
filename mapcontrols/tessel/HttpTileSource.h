#pragma once

#include "mapcontrols/tessel/TileSource.h"

namespace mapcontrols::tessel {

/// Tiles over HTTP through the platform's blocking fetch, with bounded time-outs so that a
/// silent server can never freeze the host's window for good. Any status other than 2xx,
/// a cut-off body or a body that is not a picture fails the tile.
class HttpTileSource : public TileSource
{
public:
    struct Limits
    {
        int connectTimeoutMs = 10000;
        int totalTimeoutMs = 30000;
        qint64 maxBytes = 4 * 1024 * 1024;
    };
    HttpTileSource() = default;
    explicit HttpTileSource(Limits limits)
        : m_limits(limits)
    {
    }

    QImage fetchTile(const QString& url) override;

private:
    Limits m_limits;
};

} // namespace mapcontrols::tessel
