#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace platform::imaging {

/// The desktop's shared thumbnail cache (the freedesktop.org Thumbnail Managing Standard):
/// PNGs under <root>/normal (128 pixels) and <root>/large (256), named by the MD5 of the
/// file's URI, each carrying Thumb::URI and Thumb::MTime so a thumbnail of a file changed
/// since is never taken. Other desktop programs read and write the same files.
class ThumbnailCache
{
public:
    /// $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails when that is unset or relative.
    static QString defaultRoot();
    /// The cache's size class for a cell: 128 up to 128 pixels, 256 up to 256, else 0 (a
    /// cell that large is not cached).
    static int sizeFor(QSize cell);
    /// The URI the cache keys a file by: file:// and the absolute path, percent-encoded.
    static QString uriOf(const QString& path);

    explicit ThumbnailCache(QString root);
    const QString& root() const { return m_root; }

    /// Whether thumbnails of the file may be kept: never for files inside the cache itself.
    bool accepts(const QString& path) const;
    /// Where the file's thumbnail of a size class lives.
    QString entryPath(const QString& path, int size) const;
    /// The cached thumbnail when its URI is the file's and its MTime the given one (the
    /// file's modification time in whole seconds), and it was made after that second had
    /// passed; null otherwise.
    QImage find(const QString& path, int size, qint64 mtime) const;
    /// Keeps a thumbnail made of the file as it was at mtime: written to a temporary file in
    /// the same folder (mode 0600, folders 0700) and renamed over any older one. False with a
    /// message when it cannot be written; the cache then stays as it was.
    bool store(const QString& path, int size, qint64 mtime, const QImage& thumbnail, QString* error = nullptr) const;

private:
    QString entryPathOfUri(const QString& uri, int size) const;
    QString m_root;
};

/// The file's modification time in whole seconds since 1970 (as Thumb::MTime keeps it);
/// -1 when the file cannot be found.
qint64 FileMTime(const QString& path);

} // namespace platform::imaging
