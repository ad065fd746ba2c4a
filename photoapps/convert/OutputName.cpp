/*
 * Joins folder, prefix, the source's base name, suffix and extension as plain strings, so the
 * folder must already end in "/".
 */
#include "photoapps/convert/OutputName.h"

#include "files/PathHelpers.h"

namespace photoapps::convert {

QString OutputFolderFor(const QString& pickedFolder)
{
    return pickedFolder.endsWith(QLatin1Char('/')) ? pickedFolder : pickedFolder + QLatin1Char('/');
}

QString OutputBaseName(const QString& sourcePath)
{
    const QString name = files::FileNameOfPath(sourcePath);
    // Five characters cover the dot of a four-letter extension; a shorter name is searched whole.
    if (!name.right(5).contains(QLatin1Char('.')))
        return name;
    return files::StripExtension(name).value_or(name);
}

QString OutputPath(const QString& folder, const QString& prefix, const QString& sourcePath, const QString& suffix,
                   const QString& extension)
{
    return folder + prefix + OutputBaseName(sourcePath) + suffix + extension;
}

} // namespace photoapps::convert
