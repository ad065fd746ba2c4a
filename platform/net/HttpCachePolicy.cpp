#include "platform/net/HttpCachePolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <optional>

namespace platform::net {

namespace {

struct Directives
{
    bool noStore = false;
    bool noCache = false;
    std::optional<qint64> maxAgeSeconds;
};

Directives readCacheControl(const QByteArray& value)
{
    Directives d;
    for (const QByteArray& part : value.split(',')) {
        const QByteArray item = part.trimmed().toLower();
        if (item == "no-store") {
            d.noStore = true;
        } else if (item == "no-cache" || item.startsWith("no-cache=")) {
            d.noCache = true;
        } else if (item.startsWith("max-age=")) {
            bool ok = false;
            const qint64 seconds = item.mid(8).replace('"', "").toLongLong(&ok);
            // A malformed lifetime is no lifetime: the answer must be asked for again.
            d.maxAgeSeconds = ok ? std::max<qint64>(0, seconds) : 0;
        }
    }
    return d;
}

// An HTTP date as ms since the epoch; nullopt for none or one that does not parse.
std::optional<qint64> httpDateMs(const QByteArray& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const time_t seconds = curl_getdate(text.constData(), nullptr);
    if (seconds < 0)
        return std::nullopt;
    return qint64(seconds) * 1000;
}

// How long the answer stays fresh from nowMs: max-age (less the Age it already had)
// before Expires; no-cache or nothing at all gives 0.
qint64 lifetimeMs(const HeaderList& headers, const Directives& d, qint64 nowMs)
{
    if (d.noCache)
        return 0;
    if (d.maxAgeSeconds) {
        const qint64 age = std::max<qint64>(0, HeaderValue(headers, "Age").trimmed().toLongLong());
        return std::max<qint64>(0, (*d.maxAgeSeconds - age) * 1000);
    }
    const QByteArray expiresText = HeaderValue(headers, "Expires");
    if (expiresText.isEmpty())
        return 0;
    const std::optional<qint64> expires = httpDateMs(expiresText);
    if (!expires)
        return 0; // "0" and other invalid dates mean already expired
    // Against the server's own clock when it gave one: a skewed local clock does not stretch it.
    const qint64 date = httpDateMs(HeaderValue(headers, "Date")).value_or(nowMs);
    return std::max<qint64>(0, *expires - date);
}

} // namespace

QByteArray HeaderValue(const HeaderList& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

CachePolicy ReadCachePolicy(const HeaderList& headers, qint64 nowMs)
{
    const Directives d = readCacheControl(HeaderValue(headers, "Cache-Control"));
    CachePolicy policy;
    policy.freshUntilMs = nowMs + lifetimeMs(headers, d, nowMs);
    const bool validator = !HeaderValue(headers, "ETag").isEmpty() || !HeaderValue(headers, "Last-Modified").isEmpty();
    // An answer that varies with request headers is not kept: this cache does not match them.
    const bool varies = !HeaderValue(headers, "Vary").isEmpty();
    policy.storable = !d.noStore && !varies && (policy.freshUntilMs > nowMs || validator);
    return policy;
}

qint64 RefreshedFreshUntil(const HeaderList& headers, qint64 nowMs)
{
    return nowMs + lifetimeMs(headers, readCacheControl(HeaderValue(headers, "Cache-Control")), nowMs);
}

} // namespace platform::net
