#include "platform/imaging/thumbnails/ThumbnailCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "platform/imaging/ErrorText.h"

namespace platform::imaging {

namespace {

const QString kUriKey = QStringLiteral("Thumb::URI");
const QString kMTimeKey = QStringLiteral("Thumb::MTime");
// Qt's PNG writer turns 80 into zlib's fastest level: the default level took most of a first
// visit's time for files about a tenth larger.
constexpr int kEntryQuality = 80;

QString folderFor(int size)
{
    return size > 128 ? QStringLiteral("large") : QStringLiteral("normal");
}

// Each missing level is made private to the user, as the cache holds what they looked at.
bool makePrivatePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (!makePrivatePath(info.absolutePath()))
        return false;
    return QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) || QFileInfo(path).isDir();
}

} // namespace

QString ThumbnailCache::defaultRoot()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails");
}

int ThumbnailCache::sizeFor(QSize cell)
{
    const int side = qMax(cell.width(), cell.height());
    return side <= 0 ? 0 : side <= 128 ? 128 : side <= 256 ? 256 : 0;
}

QString ThumbnailCache::uriOf(const QString& path)
{
    return QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded());
}

ThumbnailCache::ThumbnailCache(QString root)
    : m_root(QDir::cleanPath(QFileInfo(root).absoluteFilePath()))
{
}

bool ThumbnailCache::accepts(const QString& path) const
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return !absolute.startsWith(m_root + QLatin1Char('/'));
}

QString ThumbnailCache::entryPath(const QString& path, int size) const
{
    return entryPathOfUri(uriOf(path), size);
}

QString ThumbnailCache::entryPathOfUri(const QString& uri, int size) const
{
    const QByteArray md5 = QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex();
    return m_root + QLatin1Char('/') + folderFor(size) + QLatin1Char('/') + QString::fromLatin1(md5)
        + QStringLiteral(".png");
}

QImage ThumbnailCache::find(const QString& path, int size, qint64 mtime) const
{
    // Entries are small: the chunks are checked on the read picture. Qt's reader would
    // split keys at their "::" if asked for the text alone.
    const QString uri = uriOf(path);
    const QString entry = entryPathOfUri(uri, size);
    // MTime keeps whole seconds: an entry made within the second the file was last changed
    // in cannot tell a change later in that second (an edit saved twice, a cell made between)
    // and is made again; one made after that second has passed is of the file as it is.
    struct stat made = {};
    if (::stat(QFile::encodeName(entry).constData(), &made) != 0 || qint64(made.st_mtim.tv_sec) <= mtime)
        return {};
    QImageReader reader(entry, "png");
    const QImage kept = reader.read();
    if (kept.isNull() || kept.text(kUriKey) != uri || kept.text(kMTimeKey) != QString::number(mtime))
        return {};
    return kept;
}

bool ThumbnailCache::store(const QString& path, int size, qint64 mtime, const QImage& thumbnail, QString* error) const
{
    if (thumbnail.isNull() || mtime < 0 || !accepts(path))
        return Failed(error, QStringLiteral("nothing to keep for %1").arg(path));
    const QString target = entryPath(path, size);
    if (!makePrivatePath(QFileInfo(target).absolutePath()))
        return Failed(error, QStringLiteral("cannot make the thumbnail folder %1").arg(QFileInfo(target).path()));
    // A temporary file beside the target, renamed over it when whole. Not synced: an entry
    // lost in a crash is made again on the next visit, and a sync per thumbnail would cost a
    // listing more than making them.
    QTemporaryFile file(target + QStringLiteral(".XXXXXX.tmp"));
    if (!file.open() || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return Failed(error, QStringLiteral("cannot write %1: %2").arg(target, file.errorString()));
    // Set on the picture, Qt writes each text as its own chunk, keys as given.
    QImage entry = thumbnail;
    entry.setText(kUriKey, uriOf(path));
    entry.setText(kMTimeKey, QString::number(mtime));
    entry.setText(QStringLiteral("Software"), QStringLiteral("Lumora"));
    QImageWriter writer(&file, "png");
    writer.setQuality(kEntryQuality);
    if (!writer.write(entry) || !file.flush())
        return Failed(error, QStringLiteral("cannot write %1: %2").arg(target, writer.errorString()));
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return Failed(error,
                      QStringLiteral("cannot write %1: %2").arg(target, QString::fromLocal8Bit(strerror(errno))));
    file.setAutoRemove(false); // renamed: nothing left to remove
    return true;
}

qint64 FileMTime(const QString& path)
{
    // A plain stat: through QFileInfo the time became a local date first (a time-zone
    // look-up for every file of a listing) only to be turned back into seconds.
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return qint64(info.st_mtim.tv_sec);
}

} // namespace platform::imaging
