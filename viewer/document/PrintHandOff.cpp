#include "viewer/document/PrintHandOff.h"

#include <QDir>
#include <QStandardPaths>

namespace viewer {

QString PrintHandOffPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("VUzuvudu2Zizar.jpg"));
}

} // namespace viewer
