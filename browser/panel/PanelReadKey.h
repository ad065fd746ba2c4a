#pragma once

#include <QSize>
#include <QString>

namespace browser {

/// A file as the panel read it: its path, the picture box, and the file on disk as it stood
/// (its identity, size and the nanoseconds of its last change). A request with the same key
/// would read the same panel again; any write of the file (in place or by a rename over it)
/// changes the key.
struct PanelReadKey
{
    QString path;
    QSize box;
    qint64 device = -1;
    qint64 inode = -1;
    qint64 size = -1;
    qint64 modifiedNs = -1;
    qint64 changedNs = -1;

    /// The key of path as it is on disk now (a missing file keys by its path and box alone).
    static PanelReadKey of(const QString& path, QSize box);
    bool operator==(const PanelReadKey&) const = default;
};

} // namespace browser
