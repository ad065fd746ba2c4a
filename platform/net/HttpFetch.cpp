#include "platform/net/HttpFetch.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <algorithm>
#include <mutex>

#include "platform/net/HttpCache.h"
#include "platform/net/Logging.h"

namespace platform::net {

namespace {

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink
{
    QByteArray* body;
    qint64 maxBytes;
    bool overflowed = false;
};

// Watches a transfer between its bytes: the first-byte bound and the caller's cancel.
struct Watch
{
    const FetchOptions* options;
    QElapsedTimer started;
    bool answered = false; // a header or body byte has come
    bool silent = false;   // ended because nothing came in time
    bool cancelled = false;
};

int watchTransfer(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* watch = static_cast<Watch*>(userData);
    if (watch->options->cancelled && watch->options->cancelled()) {
        watch->cancelled = true;
        return 1; // ends the transfer with CURLE_ABORTED_BY_CALLBACK
    }
    const int bound = watch->options->firstByteTimeoutMs;
    if (!watch->answered && bound > 0 && watch->started.elapsed() >= bound) {
        watch->silent = true;
        return 1;
    }
    return 0;
}

size_t writeBody(char* data, size_t size, size_t count, void* userData)
{
    auto* sink = static_cast<Sink*>(userData);
    const qint64 length = static_cast<qint64>(size * count);
    const qint64 room = std::max<qint64>(0, sink->maxBytes - sink->body->size());
    if (length > room) {
        sink->body->append(data, static_cast<qsizetype>(room));
        sink->overflowed = true;
        return 0; // makes curl end the transfer with a write error
    }
    sink->body->append(data, static_cast<qsizetype>(length));
    return size * count;
}

// Keeps the header lines of the last answer: a redirect or an interim answer starts over.
struct HeaderSink
{
    HeaderList* headers;
    Watch* watch;
};

size_t collectHeader(char* data, size_t size, size_t count, void* userData)
{
    auto* sink = static_cast<HeaderSink*>(userData);
    sink->watch->answered = true;
    HeaderList* headers = sink->headers;
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        headers->clear();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        headers->append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

struct EasyHandle
{
    CURL* handle = curl_easy_init();
    curl_slist* headers = nullptr;
    ~EasyHandle()
    {
        curl_slist_free_all(headers);
        if (handle)
            curl_easy_cleanup(handle);
    }
};

} // namespace

FetchResult httpGet(const QString& url, const FetchOptions& options)
{
    if (options.cache)
        return CachedGet(*options.cache, url, options);
    initCurlOnce();
    FetchResult result;
    EasyHandle easy;
    if (!easy.handle) {
        result.error = QStringLiteral("cannot start a transfer");
        qCDebug(lcNet) << "GET" << url << "failed:" << result.error;
        return result;
    }
    CURL* h = easy.handle;
    // The address goes out byte for byte as given: callers escape exactly what they mean to.
    const QByteArray address = url.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{&result.body, std::max<qint64>(0, options.maxBytes)};
    Watch watch{&options, {}};
    HeaderSink headerSink{&result.headers, &watch};

    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L); // time-outs without SIGALRM: safe beside other threads
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, options.connectTimeoutMs)));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, options.totalTimeoutMs)));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &collectHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &headerSink);
    if (options.firstByteTimeoutMs > 0 || options.cancelled) {
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &watchTransfer);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &watch);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }
    if (!options.userAgent.isEmpty())
        curl_easy_setopt(h, CURLOPT_USERAGENT, options.userAgent.constData());
    for (const auto& [name, value] : options.headers) {
        const QByteArray line = name + ": " + value;
        easy.headers = curl_slist_append(easy.headers, line.constData());
    }
    if (easy.headers)
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, easy.headers);

    watch.started.start();
    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    if (sink.overflowed) {
        result.truncated = true;
        result.error = QStringLiteral("the answer is larger than %1 bytes").arg(options.maxBytes);
        qCDebug(lcNet) << "GET" << url << "cut short:" << result.error;
        return result;
    }
    if (watch.silent) {
        result.error
            = QStringLiteral("the server did not start answering within %1 ms").arg(options.firstByteTimeoutMs);
        qCDebug(lcNet) << "GET" << url << "failed:" << result.error;
        return result;
    }
    if (watch.cancelled) {
        result.error = QStringLiteral("cancelled");
        qCDebug(lcNet) << "GET" << url << "cancelled";
        return result;
    }
    if (code != CURLE_OK) {
        result.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
        qCDebug(lcNet) << "GET" << url << "failed:" << result.error;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace platform::net
