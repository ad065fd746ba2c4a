/*
 * Chooses the reason to give for a failed write. Free space is measured after the failure, and a
 * nearly full disk takes precedence over the system's own reason.
 */
#include "platform/imaging/DiskFull.h"

#include <QFile>
#include <QFileInfo>
#include <sys/statvfs.h>

#include "platform/imaging/ErrorText.h"

namespace platform::imaging {

namespace {

constexpr qint64 kNearlyFull = 1 << 20;

// statvfs() follows a descriptor's entry under /proc to the file itself, even an unnamed one.
bool statOf(const QString& path, struct statvfs& fs)
{
    // A file that was never created has no entry to ask about, so its folder answers instead.
    return ::statvfs(QFile::encodeName(path).constData(), &fs) == 0
        || ::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &fs) == 0;
}

} // namespace

QString DiskFullReason(const QString& path)
{
    struct statvfs fs = {};
    // Blocks open to ordinary users times the block size: 200 blocks of 4096 bytes are 819200,
    // under the limit.
    if (!statOf(path, fs) || qint64(fs.f_bavail) * qint64(fs.f_frsize) >= kNearlyFull)
        return {};
    return QStringLiteral("the disk is full");
}

bool FailedWrite(QString* error, const QString& message, const QString& path, const QString& systemReason)
{
    const QString full = DiskFullReason(path);
    const QString reason = full.isEmpty() ? systemReason : full;
    return Failed(error, reason.isEmpty() ? message : message + QStringLiteral(": ") + reason);
}

} // namespace platform::imaging
