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

    // True when the transfer is to end here.
    bool ends()
    {
        if (options->cancelled && options->cancelled()) {
            cancelled = true;
            return true;
        }
        const int bound = options->firstByteTimeoutMs;
        if (!answered && bound > 0 && started.elapsed() >= bound) {
            silent = true;
            return true;
        }
        return false;
    }
};

// How long the transfer waits for its sockets before the watch looks again: a cancel ends
// it within this (libcurl's own progress call comes only about once a second on a silent
// connection, too late for a program that is closing).
constexpr int kLookMs = 50;

int watchTransfer(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Watch*>(userData)->ends() ? 1 : 0; // 1: CURLE_ABORTED_BY_CALLBACK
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

// Runs the transfer through a multi handle of its own, waking every kLookMs to ask the watch,
// and gives its outcome. Ending it early (the watch said so) takes no longer than libcurl
// needs to let go of it: a name lookup that is under way is still waited for, as libcurl
// cannot stop the system's resolver.
CURLcode perform(CURL* easy, Watch& watch, bool watched)
{
    CURLM* multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    CURLcode code = CURLE_OK;
    if (const CURLMcode added = curl_multi_add_handle(multi, easy); added != CURLM_OK) {
        curl_multi_cleanup(multi);
        return added == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
    }
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    code = message->data.result;
            break;
        }
        if (watched && watch.ends()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_poll(multi, nullptr, 0, kLookMs, nullptr) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
    }
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return code;
}

} // namespace

FetchResult HttpGet(const QString& url, const FetchOptions& options)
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
    const bool watched = options.firstByteTimeoutMs > 0 || options.cancelled;
    if (watched) {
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
    const CURLcode code = perform(h, watch, watched);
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
