#include "platform/settings/AtomicWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

namespace {

bool Failed(QString* error, const QString& message)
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
        if (written <= 0)
            return Failed(error, device.errorString());
        done += written;
    }
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Failed(error, QStringLiteral("cannot create the folder %1").arg(folder));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    QString reason;
    if (!WriteAll(file, bytes, &reason)) {
        file.cancelWriting();
        return Failed(error, QStringLiteral("cannot write %1: %2").arg(path, reason));
    }
    if (!file.commit())
        return Failed(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace platform
