/*
 * Builds the key of a file from one stat call. An empty path or a failed stat leaves the disk
 * fields at -1; otherwise the times become whole nanoseconds, so 2 s and 5 ns give 2000000005.
 */
#include "browser/panel/PanelReadKey.h"

#include <QFile>
#include <sys/stat.h>

namespace browser {

PanelReadKey PanelReadKey::of(const QString& path, QSize box)
{
    PanelReadKey key;
    key.path = path;
    key.box = box;
    struct stat info = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return key;
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    key.device = qint64(info.st_dev);
    key.inode = qint64(info.st_ino);
    key.size = qint64(info.st_size);
    key.modifiedNs = ns(info.st_mtim);
    key.changedNs = ns(info.st_ctim);
    return key;
}

} // namespace browser
