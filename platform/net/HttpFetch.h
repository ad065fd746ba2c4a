#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

#include "platform/net/HttpCachePolicy.h"

namespace platform::net {

class HttpCache;

struct FetchOptions
{
    int connectTimeoutMs = 10000; // bounded: nothing may hang for ever
    int totalTimeoutMs = 30000;
    /// From the start of the request until the first byte of the answer (0: only the other
    /// bounds): a server that accepts and never answers fails after this, not after the
    /// whole total.
    int firstByteTimeoutMs = 0;
    /// Asked about once a second and whenever data arrives: true ends the transfer as a
    /// failure (a job that has been cancelled). Called on the fetching thread.
    std::function<bool()> cancelled;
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

// Blocking GET on the caller's thread (a job's, never the window's); never runs the Qt event loop.
FetchResult HttpGet(const QString& url, const FetchOptions& options = {});

} // namespace platform::net
