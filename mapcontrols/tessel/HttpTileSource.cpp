#include "mapcontrols/tessel/HttpTileSource.h"

#include <algorithm>

#include "platform/net/HttpCache.h"
#include "platform/net/HttpFetch.h"

namespace mapcontrols::tessel {

HttpTileSource::HttpTileSource()
    : HttpTileSource(Limits{})
{
}

HttpTileSource::HttpTileSource(Limits limits, std::shared_ptr<platform::net::HttpCache> cache)
    : m_limits(limits)
    , m_cache(cache ? std::move(cache) : platform::net::HttpCache::forUser())
{
}

QImage HttpTileSource::fetchTile(const QString& url, int timeLimitMs, const CancelCheck& cancelled)
{
    if (timeLimitMs <= 0)
        return {};
    platform::net::FetchOptions options;
    options.connectTimeoutMs = std::min(m_limits.connectTimeoutMs, timeLimitMs);
    options.totalTimeoutMs = std::min(m_limits.totalTimeoutMs, timeLimitMs);
    options.firstByteTimeoutMs = std::min(m_limits.firstByteTimeoutMs, timeLimitMs);
    options.cancelled = cancelled;
    options.maxBytes = m_limits.maxBytes;
    options.cache = m_cache;
    const platform::net::FetchResult result = platform::net::HttpGet(url, options);
    if (!result.ok || result.truncated || result.httpStatus < 200 || result.httpStatus > 299)
        return {};
    return DecodeTile(result.body);
}

} // namespace mapcontrols::tessel
