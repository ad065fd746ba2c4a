/*
 * Makes folders that only their user can enter. A requested folder is split at the shared home:
 * the home is created with ordinary modes, then each folder below it is created or tightened in
 * turn. A mode that cannot be tightened is only logged, while a folder that cannot be made fails
 * the call.
 */
#include "platform/settings/PrivateFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "platform/settings/Logging.h"

namespace platform {

namespace {

constexpr mode_t kPrivateFolderMode = 0700;

// Reads errno as it stands, so it has to be called before anything else can change it.
QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// One folder of the suite's own: made 0700 (mkdir leaves the umask out of nothing it is not
// given), or tightened when it stands wider.
bool makeOwnFolder(const QString& path, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is no failure here, as the stat below decides whether what stands there is a folder.
    if (::mkdir(native.constData(), kPrivateFolderMode) != 0 && errno != EEXIST) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1: %2").arg(path, systemReason());
        return false;
    }
    struct stat info = {};
    if (::stat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (error)
            *error = QStringLiteral("%1 is not a folder").arg(path);
        return false;
    }
    // The mask takes in the setuid, setgid and sticky bits, so 02700 also counts as different and
    // is set to 0700.
    if ((info.st_mode & 07777) != kPrivateFolderMode && ::chmod(native.constData(), kPrivateFolderMode) != 0)
        qCDebug(lcSettings) << "cannot make" << path << "private:" << systemReason();
    return true;
}

} // namespace

bool EnsurePrivateFolder(const QString& folder, const QString& sharedHome, QString* error)
{
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString home = QDir::cleanPath(QFileInfo(sharedHome).absoluteFilePath());
    // With the home /h/.config and the target /h/.config/a/b this is a/b, and both a and b are
    // then made private.
    const QString relative = QDir(home).relativeFilePath(target);
    QStringList own; // none when the folder is the shared home itself
    if (sharedHome.isEmpty() || relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative)) {
        // Outside the home only the last part is the suite's: for /srv/a/b the folder /srv/a gets
        // the usual modes and b is made private.
        home = QFileInfo(target).path();
        own = {QFileInfo(target).fileName()};
    } else if (relative != QLatin1String(".")) {
        own = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    if (!QDir().mkpath(home)) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(home);
        return false;
    }
    QString path = home;
    // Goes from the top down because mkdir creates a single level.
    for (const QString& part : own) {
        path += QLatin1Char('/') + part;
        if (!makeOwnFolder(path, error))
            return false;
    }
    return true;
}

bool MakeFilePrivate(const QString& path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString PrivateDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QString error;
    if (!EnsurePrivateFolder(folder, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), &error))
        qCDebug(lcSettings) << "the data folder:" << error;
    return folder;
}

} // namespace platform
