#include "mapcontrols/tessel/HttpTileSource.h"

#include "platform/net/HttpFetch.h"

namespace mapcontrols::tessel {

QImage HttpTileSource::fetchTile(const QString& url)
{
    platform::net::FetchOptions options;
    options.connectTimeoutMs = m_limits.connectTimeoutMs;
    options.totalTimeoutMs = m_limits.totalTimeoutMs;
    options.maxBytes = m_limits.maxBytes;
    const platform::net::FetchResult result = platform::net::httpGet(url, options);
    if (!result.ok || result.truncated || result.httpStatus < 200 || result.httpStatus > 299)
        return {};
    return DecodeTile(result.body);
}

} // namespace mapcontrols::tessel
