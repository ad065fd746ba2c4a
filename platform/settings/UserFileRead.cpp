/*
 * Reads a regular file up to a byte limit and sorts what went wrong into outcomes with a reason in
 * words. The type is checked by path before opening and again on the open descriptor, then the
 * size limit is applied, and only then are bytes read in chunks.
 */
#include "platform/settings/UserFileRead.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads until most bytes are in or the file ends.
bool readUpTo(int fd, qint64 most, QByteArray* bytes, int* error)
{
    bytes->resize(0);
    while (bytes->size() < most) {
        // Asks for at most 1 MiB at a time, so the buffer grows with what the file yields even
        // when most is far larger.
        const qint64 chunk = std::min<qint64>(most - bytes->size(), 1 << 20);
        const qsizetype at = bytes->size();
        bytes->resize(at + qsizetype(chunk));
        const ssize_t got = ::read(fd, bytes->data() + at, size_t(chunk));
        // A signal came before any data did: the room just added is taken back and the read tried
        // again.
        if (got < 0 && errno == EINTR) {
            bytes->resize(at);
            continue;
        }
        // Cuts the buffer to what arrived, counting the -1 of a failed read as nothing.
        bytes->resize(at + std::max<qsizetype>(got, 0));
        if (got < 0) {
            *error = errno;
            return false;
        }
        // The end of the file; having fewer than most bytes is still a success.
        if (got == 0)
            break;
    }
    return true;
}

// What a path that is not a regular file names, in a user's words.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

} // namespace

UserFileRead ReadUserFile(const QString& path, qint64 most, qint64 largest)
{
    using Outcome = UserFileRead::Outcome;
    UserFileRead read;
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (path.isEmpty() || ::stat(name.constData(), &status) != 0) {
        read.error = path.isEmpty() ? QStringLiteral("No file name") : systemReason(errno);
        return read;
    }
    // Set ahead of both type checks, and replaced once the file turns out to be regular or fails
    // to open.
    read.outcome = Outcome::NotRegular;
    if (!S_ISREG(status.st_mode)) {
        read.error = kindOf(status.st_mode);
        return read;
    }
    // O_NONBLOCK keeps the open from waiting for a writer should the path have become a pipe since
    // the stat; O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        read.outcome = Outcome::CannotOpen;
        read.error = systemReason(errno);
        return read;
    }
    // Looked at again through the descriptor: the path may name another file by now.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        read.error = kindOf(status.st_mode);
    } else if (largest >= 0 && status.st_size > largest) {
        // A negative largest turns this limit off, and a file of exactly that size still passes.
        read.outcome = Outcome::TooLarge;
    } else {
        int error = 0;
        read.outcome = readUpTo(fd, most, &read.bytes, &error) ? Outcome::Read : Outcome::CannotRead;
        if (read.outcome == Outcome::CannotRead)
            read.error = systemReason(error);
    }
    ::close(fd);
    return read;
}

} // namespace platform
