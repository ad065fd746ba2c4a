#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

namespace platform::net {

struct FetchOptions;
struct FetchResult;

/// One stored answer of a GET.
struct CachedAnswer
{
    QByteArray body;
    QByteArray etag; // validators to ask the server with once it is stale
    QByteArray lastModified;
    qint64 freshUntilMs = 0; // ms since the epoch; at or before now the server is asked first
};

/// Answers to GET requests kept on disk between runs, as a private HTTP cache: bounded
/// in size (the least recently used entries go first), each entry written whole through
/// a temporary file and a rename, named by the SHA-256 of its address ("<hex>.entry": no
/// address text in file names). An entry's modification time is its last use. Entries
/// from other processes are shared through the folder.
class HttpCache
{
public:
    static constexpr qint64 kDefaultMaxBytes = 64 * 1024 * 1024;

    explicit HttpCache(QString folder, qint64 maxBytes = kDefaultMaxBytes);

    /// The user's cache: $XDG_CACHE_HOME/lumora/http (~/.cache/lumora/http).
    static QString userFolder();
    /// One cache in the user's folder for the whole process.
    static std::shared_ptr<HttpCache> forUser();

    /// The entry of an address, marked as used now; nullopt when there is none or it is damaged.
    std::optional<CachedAnswer> find(const QString& url);
    /// Stores an entry (nothing when it alone is larger than the bound), then evicts the
    /// least recently used entries beyond the bound. False when it could not be written.
    bool store(const QString& url, const CachedAnswer& answer);
    void remove(const QString& url);

    QString folder() const { return m_folder; }
    qint64 maxBytes() const { return m_maxBytes; }
    /// The bytes the entries take on disk.
    qint64 usedBytes() const;

private:
    QString pathFor(const QString& url) const;
    void evict();

    QString m_folder;
    qint64 m_maxBytes;
    std::mutex m_mutex;
};

/// A GET through the cache: a fresh entry answers without a request; a stale one with a
/// validator is asked for with If-None-Match / If-Modified-Since and a 304 refreshes it;
/// any other answer replaces the entry when its headers allow it to be kept, and removes
/// it otherwise. An answer from the cache has status 200 and fromCache set.
FetchResult CachedGet(HttpCache& cache, const QString& url, const FetchOptions& options);

} // namespace platform::net
