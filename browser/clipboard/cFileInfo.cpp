/*
 * Takes a file's details from one QFileInfo, testing existence before any field is assigned.
 */
#include "browser/clipboard/cFileInfo.h"

#include <QFileInfo>

namespace browser::clipboard {

std::optional<FileError> cFileInfo::SetName(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return FileError{53, QStringLiteral("File not found: ") + path};
    m_size = info.size();
    m_name = path;
    m_modified = info.lastModified();
    // "/pics/a.tar.gz" gives "gz"; a path ending in "." gives an empty extension.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        m_extension = path.mid(dot + 1);
    return std::nullopt;
}

} // namespace browser::clipboard
