/*
 * Fetches one map tile by a blocking HTTP request and decodes it into an image. The limits and the
 * cache are fixed at construction and applied to each request; failure is reported as a null
 * image.
 */
#include "mapcontrols/tessel/HttpTileSource.h"

#include "platform/net/HttpCache.h"
#include "platform/net/HttpFetch.h"

namespace mapcontrols::tessel {

HttpTileSource::HttpTileSource()
    : HttpTileSource(Limits{})
{
}

// A null cache argument selects the user's cache.
HttpTileSource::HttpTileSource(Limits limits, std::shared_ptr<platform::net::HttpCache> cache)
    : m_limits(limits)
    , m_cache(cache ? std::move(cache) : platform::net::HttpCache::forUser())
{
}

QImage HttpTileSource::fetchTile(const QString& url, const CancelCheck& cancelled)
{
    platform::net::FetchOptions options;
    options.connectTimeoutMs = m_limits.connectTimeoutMs;
    options.totalTimeoutMs = m_limits.totalTimeoutMs;
    options.firstByteTimeoutMs = m_limits.firstByteTimeoutMs;
    options.cancelled = cancelled;
    options.maxBytes = m_limits.maxBytes;
    options.cache = m_cache;
    const platform::net::FetchResult result = platform::net::HttpGet(url, options);
    // A body cut off at maxBytes is refused even though the request succeeded, so no partial
    // picture is decoded.
    if (!result.ok || result.truncated || result.httpStatus < 200 || result.httpStatus > 299)
        return {};
    return DecodeTile(result.body);
}

} // namespace mapcontrols::tessel
