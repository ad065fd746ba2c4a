/*
 * Replaces files through QSaveFile, so a write that fails leaves the old content standing. Both
 * public writers first see to the parent folder, one with the usual modes and one private to the
 * user, then share one routine that differs only in narrowing the file's mode. Failures come back
 * as false, with the reason in an optional out-parameter.
 */
#include "platform/settings/AtomicWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/settings/Logging.h"
#include "platform/settings/PrivateFolders.h"

namespace platform {

namespace {

// Lets a caller record a message and return false in one statement; with a null error the message
// is dropped.
bool failed(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool WriteAll(QFileDevice& device, const QByteArray& bytes, QString* error)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        // A short write sets no error; the next one says why the device took no more.
        const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
        // Zero counts as failure too: a device that takes nothing would otherwise keep this loop
        // running for good.
        if (written <= 0)
            return failed(error, device.errorString());
        done += written;
    }
    return true;
}

namespace {

bool writeThroughSaveFile(const QString& path, const QByteArray& bytes, bool privateFile, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // The new file takes the old one's mode, or the umask's: a file of the suite's own is
    // the user's alone either way.
    if (privateFile && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        qCDebug(lcSettings) << "cannot make" << path << "private:" << file.errorString();
    QString reason;
    if (!WriteAll(file, bytes, &reason)) {
        file.cancelWriting();
        return failed(error, QStringLiteral("cannot write %1: %2").arg(path, reason));
    }
    // The rename happens here; up to this point path still holds its old content.
    if (!file.commit())
        return failed(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(error, QStringLiteral("cannot create the folder %1").arg(folder));
    return writeThroughSaveFile(path, bytes, false, error);
}

bool WriteConfigFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The folder comes first, and when it cannot be had no file is written.
    return EnsurePrivateFolder(QFileInfo(path).absolutePath(), configHome, error)
        && writeThroughSaveFile(path, bytes, true, error);
}

} // namespace platform
