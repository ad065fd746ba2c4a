#include "trailbook/census/PageImages.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "platform/imaging/codecs/NetworkImage.h"
#include "platform/net/HttpFetch.h"

namespace trailbook::census {

namespace {

// The character references an attribute value may hold: the five named ones and numbers.
QString decodeEntities(const QString& text)
{
    static const QRegularExpression reference(
        QStringLiteral("&(?:#([0-9]{1,7})|#[xX]([0-9a-fA-F]{1,6})|(amp|lt|gt|quot|apos));"));
    static const QHash<QString, QChar> named{{QStringLiteral("amp"), u'&'},
                                             {QStringLiteral("lt"), u'<'},
                                             {QStringLiteral("gt"), u'>'},
                                             {QStringLiteral("quot"), u'"'},
                                             {QStringLiteral("apos"), u'\''}};
    QString out;
    qsizetype from = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        if (m.hasCaptured(3)) {
            out += named.value(m.captured(3));
        } else {
            const char32_t code = m.hasCaptured(1) ? m.captured(1).toUInt() : m.captured(2).toUInt(nullptr, 16);
            out += QString::fromUcs4(&code, 1);
        }
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

} // namespace

QStringList PageImageNames(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<img\\b([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression source(
        QStringLiteral("(?:^|\\s)src\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch src = source.match(it.next().captured(1));
        if (src.hasMatch())
            names << decodeEntities(src.captured(src.lastCapturedIndex()).trimmed());
    }
    return names;
}

QString PageImageAddress(const QUrl& page, const QUrl& name)
{
    return page.resolved(name).adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

bool OnPageHost(const QUrl& page, const QUrl& address)
{
    const QString scheme = page.scheme().toLower();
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
    const QDeadlineTimer deadline(limits.totalTimeoutMs);
    for (const QString& name : names) {
        const QString address = PageImageAddress(page, QUrl(name));
        if (name.isEmpty() || asked.contains(address) || !OnPageHost(page, QUrl(address)))
            continue;
        if (asked.size() >= limits.maxImages || bytesLeft <= 0 || pixelsLeft <= 0 || deadline.hasExpired()
            || (cancelled && cancelled()))
            break;
        asked.insert(address);
        platform::net::FetchOptions options;
        const int timeLeft = int(std::max<qint64>(1, deadline.remainingTime()));
        options.connectTimeoutMs = std::min(limits.connectTimeoutMs, timeLeft);
        options.totalTimeoutMs = timeLeft;
        options.maxBytes = bytesLeft;
        options.followRedirects = false; // a redirect could lead off the page's host
        options.cancelled = cancelled;
        const platform::net::FetchResult reply = platform::net::HttpGet(address, options);
        bytesLeft -= reply.body.size();
        if (!reply.ok || reply.httpStatus != 200)
            continue;
        const QImage image = platform::imaging::DecodeNetworkImage(reply.body, nullptr, pixelsLeft);
        if (image.isNull())
            continue;
        pixelsLeft -= qint64(image.width()) * image.height();
        images.insert(address, image);
    }
    return images;
}

} // namespace trailbook::census
