/*
 * Answers questions about paths by splitting them at the last "/", and goes to the disk only in
 * FileExists, which takes either a direct check or a folder scan depending on HasWildcard.
 */
#include "files/PathHelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace files {

namespace {

bool isPlainVisibleFile(const QFileInfo& info)
{
    return info.isFile() && !info.isHidden() && !info.fileName().startsWith(QLatin1Char('.'));
}

} // namespace

bool HasWildcard(const QString& fileName)
{
    return fileName.contains(QLatin1Char('*')) || fileName.contains(QLatin1Char('?'));
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString name = FileNameOfPath(path);
    if (!HasWildcard(name))
        return isPlainVisibleFile(QFileInfo(path));

    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash + 1);
    QDirIterator it(folder, {name}, QDir::Files | QDir::NoDotAndDotDot);
    // QDir's name filters are case-insensitive unless told otherwise.
    while (it.hasNext()) {
        it.next();
        if (isPlainVisibleFile(it.fileInfo()))
            return true;
    }
    return false;
}

QString FileNameOfPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

std::optional<QString> StripExtension(const QString& fileName)
{
    // Without this check, left() would get a negative count and return the whole name.
    if (fileName.size() < 4)
        return std::nullopt;
    return fileName.left(fileName.size() - 4);
}

} // namespace files
