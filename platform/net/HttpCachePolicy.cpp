#include "platform/net/HttpCachePolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <optional>

namespace platform::net {

namespace {

// The longest lifetime an answer gets: a server may send any number of seconds (up to the
// largest integer and past it), and held to this the arithmetic in milliseconds since the
// epoch can never overflow.
constexpr qint64 kMaxLifetimeSeconds = qint64(1) << 31;

// A count of seconds as HTTP writes it (digits only, quotes tolerated), held to the
// longest lifetime however many digits it has; nullopt for anything else (a sign, a
// fraction, words).
std::optional<qint64> deltaSeconds(const QByteArray& value)
{
    QByteArray digits = value.trimmed();
    digits.replace('"', "");
    if (digits.isEmpty())
        return std::nullopt;
    qint64 seconds = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        seconds = std::min(seconds * 10 + (c - '0'), kMaxLifetimeSeconds); // never past 2^31, so never overflows
    }
    return seconds;
}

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
            // A malformed lifetime is no lifetime: the answer must be asked for again.
            d.maxAgeSeconds = deltaSeconds(item.mid(8)).value_or(0);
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
    // Dates tens of thousands of years ahead all mean "for ever"; held there, they fit in ms.
    constexpr qint64 kLatestSeconds = qint64(1) << 40;
    return std::min<qint64>(seconds, kLatestSeconds) * 1000;
}

// How long the answer stays fresh from nowMs: max-age (less the Age it already had)
// before Expires; no-cache or nothing at all gives 0.
qint64 lifetimeMs(const HeaderList& headers, const Directives& d, qint64 nowMs)
{
    if (d.noCache)
        return 0;
    if (d.maxAgeSeconds) {
        const qint64 age = deltaSeconds(HeaderValue(headers, "Age")).value_or(0);
        return std::max<qint64>(0, *d.maxAgeSeconds - age) * 1000;
    }
    const QByteArray expiresText = HeaderValue(headers, "Expires");
    if (expiresText.isEmpty())
        return 0;
    const std::optional<qint64> expires = httpDateMs(expiresText);
    if (!expires)
        return 0; // "0" and other invalid dates mean already expired
    // Against the server's own clock when it gave one: a skewed local clock does not stretch it.
    const qint64 date = httpDateMs(HeaderValue(headers, "Date")).value_or(nowMs);
    return std::clamp<qint64>(*expires - date, 0, kMaxLifetimeSeconds * 1000);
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
