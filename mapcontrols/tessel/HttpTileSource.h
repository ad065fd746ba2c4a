#pragma once

#include <memory>

#include "mapcontrols/tessel/TileSource.h"

namespace platform::net {
class HttpCache;
}

namespace mapcontrols::tessel {

/// Tiles over HTTP through the platform's blocking fetch, with bounded time-outs: a server that
/// has not started answering within firstByteTimeoutMs fails the tile (and so the drawing).
/// Any status other than 2xx,
/// a cut-off body or a body that is not a picture fails the tile. Every tile is asked of
/// the platform's HTTP cache (by default the user's), which answers a redrawn view from
/// disk as far as the server's cache headers allow.
class HttpTileSource : public TileSource
{
public:
    struct Limits
    {
        int connectTimeoutMs = 5000;
        int firstByteTimeoutMs = 5000; ///< from the request to the answer's first byte
        int totalTimeoutMs = 30000;
        qint64 maxBytes = 4 * 1024 * 1024;
    };
    HttpTileSource();
    explicit HttpTileSource(Limits limits, std::shared_ptr<platform::net::HttpCache> cache = {});

    QImage fetchTile(const QString& url, const CancelCheck& cancelled) override;

private:
    Limits m_limits;
    std::shared_ptr<platform::net::HttpCache> m_cache;
};

} // namespace mapcontrols::tessel
