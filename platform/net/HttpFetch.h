#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

#include "platform/net/HttpCachePolicy.h"

namespace platform::net {

class HttpCache;

struct FetchOptions
{
    int connectTimeoutMs = 10000; // bounded: nothing may hang for ever
    int totalTimeoutMs = 30000;
    qint64 maxBytes = 16 * 1024 * 1024; // larger bodies are cut and reported as truncated
    bool followRedirects = true;        // false: a redirect is the answer, its target never asked
    HeaderList headers;                 // extra request headers
    QByteArray userAgent;               // empty: libcurl sends none
    std::shared_ptr<HttpCache> cache;   // set: answered through this cache (HttpCache.h)
};

struct FetchResult
{
    bool ok = false; // transfer completed (any HTTP status)
    long httpStatus = 0;
    QByteArray body;
    bool truncated = false;
    QString error;      // human-readable when !ok
    HeaderList headers; // of the final answer (after redirects), in order
    bool fromCache = false;
};

// Blocking GET on the caller's thread; never runs the Qt event loop.
FetchResult httpGet(const QString& url, const FetchOptions& options = {});

} // namespace platform::net
