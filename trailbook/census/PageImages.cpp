/*
 * Fetches the pictures a page names one after another, charging each reply to byte and pixel
 * budgets shared by the whole page. Results are keyed by resolved address, and whoever looks a
 * picture up must build the key with the same function and page address.
 */
#include "trailbook/census/PageImages.h"

#include <QSet>

#include "platform/imaging/codecs/NetworkImage.h"
#include "platform/net/HttpFetch.h"

namespace trailbook::census {

QString PageImageAddress(const QUrl& page, const QUrl& name)
{
    // Dropping the fragment gives "a.gif#x" and "a.gif" one key, so they share one fetch.
    return page.resolved(name).adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

bool OnPageHost(const QUrl& page, const QUrl& address)
{
    const QString scheme = page.scheme().toLower();
    // Ports are compared as written: an address that spells out port 80 does not match a page
    // address without a port.
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && address.scheme().toLower() == scheme
        && !address.host().isEmpty() && address.host().compare(page.host(), Qt::CaseInsensitive) == 0
        && address.port(-1) == page.port(-1);
}

PageImages FetchPageImages(const QUrl& page, const QStringList& names, const PageImageLimits& limits,
                           const std::function<bool()>& cancelled)
{
    PageImages images;
    QSet<QString> asked;
    qint64 bytesLeft = limits.maxBytes;
    qint64 pixelsLeft = limits.maxPixels;
    for (const QString& name : names) {
        const QString address = PageImageAddress(page, QUrl(name));
        // These names are passed over before the limits are tested, so repeats and other hosts'
        // pictures use up none of maxImages.
        if (name.isEmpty() || asked.contains(address) || !OnPageHost(page, QUrl(address)))
            continue;
        if (asked.size() >= limits.maxImages || bytesLeft <= 0 || pixelsLeft <= 0 || (cancelled && cancelled()))
            break;
        // Recorded before the fetch, so an address that fails is not asked for again and still
        // counts as one request.
        asked.insert(address);
        platform::net::FetchOptions options;
        options.connectTimeoutMs = limits.connectTimeoutMs;
        options.firstByteTimeoutMs = limits.firstByteTimeoutMs;
        options.totalTimeoutMs = limits.totalTimeoutMs;
        options.maxBytes = bytesLeft;
        options.followRedirects = false; // a redirect could lead off the page's host
        options.cancelled = cancelled;
        const platform::net::FetchResult reply = platform::net::HttpGet(address, options);
        // Charged even when the reply turns out to be no picture, as its bytes were received all
        // the same.
        bytesLeft -= reply.body.size();
        if (!reply.ok)
            break; // the host kept silent or hung up: the rest would wait on it as well
        // Redirects end here too, since they are not followed.
        if (reply.httpStatus != 200)
            continue;
        const QImage image = platform::imaging::DecodeNetworkImage(reply.body, nullptr, pixelsLeft);
        if (image.isNull())
            continue;
        // A 1024 by 1024 picture leaves 15728640 of the default 16777216 pixels for the rest.
        pixelsLeft -= qint64(image.width()) * image.height();
        images.insert(address, image);
    }
    return images;
}

} // namespace trailbook::census
