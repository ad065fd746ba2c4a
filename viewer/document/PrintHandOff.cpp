/*
 * Joins one fixed file name to the user's private data folder; it does not write the file.
 */
#include "viewer/document/PrintHandOff.h"

#include <QDir>

#include "platform/settings/PrivateFolders.h"

namespace viewer {

QString PrintHandOffPath()
{
    return QDir(platform::PrivateDataFolder()).filePath(QStringLiteral("VUzuvudu2Zizar.jpg"));
}

} // namespace viewer
