/*
 * Keeps GET answers as files in one folder and decides when a stored answer may stand in for a
 * request. CachedGet() drives it: it looks the address up, returns a fresh entry at once, and
 * otherwise goes to the network and stores, refreshes or removes the entry by what comes back. The
 * folder is the whole index, with no list in memory, so lookup goes by file name and eviction by
 * file time. The mutex covers the calls on one HttpCache object, not other processes using the
 * folder.
 */
#include "platform/net/HttpCache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/net/HttpCachePolicy.h"
#include "platform/net/HttpFetch.h"
#include "platform/settings/PrivateFolders.h"

namespace platform::net {

namespace {

Q_LOGGING_CATEGORY(lcHttpCache, "lumora.net.cache")

constexpr quint32 kEntryMagic = 0x4C484331; // "LHC1"
const QString kEntrySuffix = QStringLiteral(".entry");

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The field order must match decodeEntry(), and both pin the same stream version so that entries
// survive a change of Qt. Besides the address, validators and body, an entry takes 28 bytes: the
// magic (4), the time (8) and four length prefixes (4 each).
QByteArray encodeEntry(const QString& url, const CachedAnswer& answer)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kEntryMagic << url.toUtf8() << answer.freshUntilMs << answer.etag << answer.lastModified << answer.body;
    return bytes;
}

// The entry, when the file is whole and belongs to this address (a hash may collide).
std::optional<CachedAnswer> decodeEntry(const QByteArray& bytes, const QString& url)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    QByteArray storedUrl;
    CachedAnswer answer;
    in >> magic >> storedUrl >> answer.freshUntilMs >> answer.etag >> answer.lastModified >> answer.body;
    // A file cut short leaves the stream in an error state. Any mismatch here makes find() delete
    // the file, so entries with another magic clear themselves out as they are looked up.
    if (in.status() != QDataStream::Ok || magic != kEntryMagic || storedUrl != url.toUtf8())
        return std::nullopt;
    return answer;
}

// The status is 200 even after a 304, since the caller gets a full body. A fresh hit carries no
// headers, because entries do not store them.
FetchResult fromCache(const CachedAnswer& answer, const HeaderList& headers = {})
{
    FetchResult result;
    result.ok = true;
    result.httpStatus = 200;
    result.body = answer.body;
    result.headers = headers;
    result.fromCache = true;
    return result;
}

} // namespace

HttpCache::HttpCache(QString folder, qint64 maxBytes)
    : m_folder(std::move(folder))
    , m_maxBytes(maxBytes)
{
}

QString HttpCache::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/lumora/http");
}

std::shared_ptr<HttpCache> HttpCache::forUser()
{
    static const std::shared_ptr<HttpCache> cache = std::make_shared<HttpCache>(userFolder());
    return cache;
}

QString HttpCache::pathFor(const QString& url) const
{
    const QByteArray key = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex();
    return m_folder + QLatin1Char('/') + QString::fromLatin1(key) + kEntrySuffix;
}

std::optional<CachedAnswer> HttpCache::find(const QString& url)
{
    std::lock_guard lock(m_mutex);
    QFile file(pathFor(url));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<CachedAnswer> answer = decodeEntry(file.readAll(), url);
    if (!answer) {
        qCDebug(lcHttpCache) << "dropping a damaged entry" << file.fileName();
        file.close();
        file.remove();
        return std::nullopt;
    }
    // The modification time is the entry's last use: eviction goes by it.
    if (!file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime))
        qCDebug(lcHttpCache) << "cannot mark" << file.fileName() << "as used:" << file.errorString();
    return answer;
}

bool HttpCache::store(const QString& url, const CachedAnswer& answer)
{
    const QByteArray bytes = encodeEntry(url, answer);
    // The bound applies to the encoded entry, so a body of exactly m_maxBytes is already too
    // large.
    if (bytes.size() > m_maxBytes)
        return false;
    std::lock_guard lock(m_mutex);
    // What the user looked at is the user's alone: the folders 0700, the entries 0600.
    QString error;
    if (!EnsurePrivateFolder(m_folder, QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                             &error)) {
        qCDebug(lcHttpCache) << "cannot make the cache folder:" << error;
        return false;
    }
    QSaveFile file(pathFor(url));
    // Permissions are narrowed before the first byte is written. Until commit() renames the file,
    // an earlier entry stays readable, and a failure on the way leaves it in place.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        qCDebug(lcHttpCache) << "cannot write" << file.fileName() << ":" << file.errorString();
        return false;
    }
    // Runs with m_mutex held. The mutex is not recursive, so evict() must not lock it.
    evict();
    return true;
}

void HttpCache::remove(const QString& url)
{
    std::lock_guard lock(m_mutex);
    QFile::remove(pathFor(url));
}

qint64 HttpCache::usedBytes() const
{
    qint64 total = 0;
    const QDir dir(m_folder);
    for (const QFileInfo& entry : dir.entryInfoList({QLatin1Char('*') + kEntrySuffix}, QDir::Files))
        total += entry.size();
    return total;
}

void HttpCache::evict()
{
    const QDir dir(m_folder);
    // Newest first: the least recently used are at the end.
    const QFileInfoList entries = dir.entryInfoList({QLatin1Char('*') + kEntrySuffix}, QDir::Files, QDir::Time);
    qint64 total = 0;
    for (const QFileInfo& entry : entries)
        total += entry.size();
    // With a bound of 100 and sizes 50, 40, 30 from newest to oldest, the total of 120 drops to 90
    // once the 30 goes, and the loop stops. A file that cannot be removed still counts, so the
    // next newer one is tried.
    for (qsizetype i = entries.size() - 1; i >= 0 && total > m_maxBytes; --i) {
        if (QFile::remove(entries[i].filePath()))
            total -= entries[i].size();
        else
            qCDebug(lcHttpCache) << "cannot evict" << entries[i].filePath();
    }
}

FetchResult CachedGet(HttpCache& cache, const QString& url, const FetchOptions& options)
{
    const std::optional<CachedAnswer> entry = cache.find(url);
    if (entry && entry->freshUntilMs > nowMs())
        return fromCache(*entry);

    FetchOptions ask = options;
    // HttpGet() hands any request with a cache back to CachedGet(), so leaving this set would
    // recurse without end.
    ask.cache = nullptr;
    if (entry && !entry->etag.isEmpty())
        ask.headers.append({"If-None-Match", entry->etag});
    if (entry && !entry->lastModified.isEmpty())
        ask.headers.append({"If-Modified-Since", entry->lastModified});
    FetchResult result = HttpGet(url, ask);
    // A failed transfer leaves the stale entry on disk for a later try but does not answer with
    // it.
    if (!result.ok)
        return result;

    const qint64 now = nowMs();
    if (entry && result.httpStatus == 304) {
        CachedAnswer refreshed = *entry;
        // A 304 with max-age=60 and no Age keeps the entry fresh for 60 seconds more. With no
        // lifetime headers the result is now itself, so the next call asks the server again.
        refreshed.freshUntilMs = RefreshedFreshUntil(result.headers, now);
        if (const QByteArray etag = HeaderValue(result.headers, "ETag"); !etag.isEmpty())
            refreshed.etag = etag;
        // The result does not depend on this write: if it fails, the caller still gets the body.
        cache.store(url, refreshed);
        return fromCache(refreshed, result.headers);
    }
    const CachePolicy policy = ReadCachePolicy(result.headers, now);
    // Here ok means the transfer worked, not that the status was good: a 404 gets this far and
    // drops the old entry.
    if (result.httpStatus == 200 && !result.truncated && policy.storable)
        cache.store(url,
                    {result.body, HeaderValue(result.headers, "ETag"), HeaderValue(result.headers, "Last-Modified"),
                     policy.freshUntilMs});
    else if (entry)
        cache.remove(url);
    return result;
}

} // namespace platform::net
