#include "platform/imaging/SafeReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/imaging/ErrorText.h"

namespace platform::imaging {

namespace {

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// On the disk before the rename puts it in the target's place: a crash then leaves the old
// file or the whole new one.
bool syncFile(const QString& path)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fdatasync(fd) == 0;
    ::close(fd);
    return synced;
}

// Freeing the blocks of a replaced file of megabytes takes milliseconds (more where the file
// system discards them at once), and it happens when its last descriptor closes: that one is
// closed on a thread of its own, so that a batch of replacements does not wait for it. The
// thread ends with the close (no pool keeps threads around).
void releaseInBackground(int fd)
{
    if (fd < 0)
        return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error& e) {
        qCDebug(lcImaging) << "no thread to free a replaced file:" << e.what();
        ::close(fd);
    }
}

// The mode the new file gets: the target's, or read-write for the owner and readable by all.
mode_t modeFor(const QString& target)
{
    struct stat info = {};
    return ::stat(nativePath(target).constData(), &info) == 0 ? info.st_mode & 07777 : 0644;
}

QString hiddenNameBeside(const QString& target, const QString& unique)
{
    const QFileInfo info(target);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp").arg(info.fileName(), unique));
}

// Copies the rest of in (from its present position) to the end of out the plain way: for
// file systems whose kernel cannot copy between them.
bool copyByReading(int in, int out)
{
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), size_t(buffer.size()));
        if (got <= 0)
            return got == 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.constData() + done, size_t(got - done));
            if (put < 0)
                return false;
            done += put;
        }
    }
}

// Appends in from offset to its end to out, inside the kernel while it can.
bool copyTail(int in, qint64 offset, int out)
{
    loff_t from = offset;
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, &from, out, nullptr, size_t(1) << 30, 0);
        if (copied == 0)
            return true;
        if (copied > 0)
            continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
        return ::lseek(in, from, SEEK_SET) == from && copyByReading(in, out);
    }
}

} // namespace

SafeReplace::SafeReplace(const QString& target, Temporary kind)
    : m_target(target)
{
    // Through a link the file it names is replaced, not the link.
    const QFileInfo link(target);
    if (link.isSymLink() && link.exists())
        m_target = link.canonicalFilePath();
    const QFileInfo info(m_target);
    if (kind == Temporary::Unnamed && openUnnamed(info.absolutePath()))
        return;
    if (m_error.isEmpty())
        openNamed();
}

SafeReplace::~SafeReplace()
{
    if (m_unnamed >= 0)
        ::close(m_unnamed); // an unnamed file goes with its last descriptor
    else if (!m_committed && !m_temp.isEmpty())
        QFile::remove(m_temp);
    releaseLock(); // after the removal: no other writer's sweep takes it meanwhile
}

void SafeReplace::releaseLock()
{
    m_named.reset();
}

bool SafeReplace::openUnnamed(const QString& folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Only a file system without unnamed files falls back to a named one.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            m_error = QStringLiteral("cannot create a temporary file in %1: %2").arg(folder, systemReason());
        return false;
    }
    // By process id rather than "self", so that a helper process given the path opens it too.
    const QString path = QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(fd);
    if (::access(nativePath(path).constData(), W_OK) != 0) { // no /proc: the file cannot be named for writers
        ::close(fd);
        return false;
    }
    m_unnamed = fd;
    m_temp = path;
    return true;
}

bool SafeReplace::openNamed()
{
    m_named.emplace(m_target, QStringLiteral(".tmp"));
    if (!m_named->isValid()) {
        m_error = QStringLiteral("cannot create a temporary file beside %1: %2").arg(m_target, m_named->error());
        m_named.reset();
        return false;
    }
    m_temp = m_named->path();
    return true;
}

QString SafeReplace::inTargetTerms(const QString& message) const
{
    if (m_temp.isEmpty())
        return message;
    // Not inside a longer number: /proc/<pid>/fd/5 is no part of /proc/<pid>/fd/57.
    static const QString notFollowedByDigit = QStringLiteral("(?![0-9])");
    const QRegularExpression temp(QRegularExpression::escape(m_temp) + notFollowedByDigit);
    return QString(message).replace(temp, m_target);
}

bool SafeReplace::copyFrom(const QString& source)
{
    QFile in(source);
    QFile out(m_temp);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Failed(&m_error, QStringLiteral("cannot copy %1: %2").arg(source, in.errorString()));
    // Copied by the kernel where it can, never held whole: a file to add a page to may be large.
    if (!copyTail(in.handle(), 0, out.handle()))
        return Failed(&m_error, QStringLiteral("cannot copy %1: %2").arg(source, systemReason()));
    return true;
}

// link() never replaces a file, so the unnamed file gets a fresh name of its own first.
bool SafeReplace::linkUnnamed(const QString& linkPath)
{
    if (::fchmod(m_unnamed, modeFor(m_target)) != 0 || ::fdatasync(m_unnamed) != 0)
        return Failed(&m_error, QStringLiteral("cannot write %1: %2").arg(m_target, systemReason()));
    if (::linkat(AT_FDCWD, nativePath(m_temp).constData(), AT_FDCWD, nativePath(linkPath).constData(),
                 AT_SYMLINK_FOLLOW)
        == 0)
        return true;
    return Failed(&m_error, QStringLiteral("cannot put %1 in place: %2").arg(m_target, systemReason()));
}

bool SafeReplace::commit()
{
    if (m_temp.isEmpty())
        return false;
    QString named = m_temp;
    if (isUnnamed()) {
        named = hiddenNameBeside(m_target, QString::number(QRandomGenerator::global()->generate64(), 36));
        if (!linkUnnamed(named))
            return false;
    } else {
        ::chmod(nativePath(named).constData(), modeFor(m_target));
        if (!syncFile(named))
            return Failed(&m_error, QStringLiteral("cannot write %1: %2").arg(m_target, systemReason()));
    }
    const int replaced = ::open(nativePath(m_target).constData(), O_RDONLY | O_CLOEXEC);
    // rename(2) replaces the target in one step: readers see the old file or the new one.
    if (std::rename(nativePath(named).constData(), nativePath(m_target).constData()) != 0) {
        m_error = QStringLiteral("cannot replace %1: %2").arg(m_target, systemReason());
        if (replaced >= 0)
            ::close(replaced);
        if (isUnnamed())
            ::unlink(nativePath(named).constData()); // the name linked just now, nothing else
        return false;
    }
    m_committed = true;
    releaseLock();
    releaseInBackground(replaced);
    return true;
}

bool OverwriteFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        return Failed(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

bool WriteWithTail(const QString& path, const QByteArray& head, QFile& source, qint64 offset, QString* error)
{
    QFile file(path);
    // Not truncated (the file is new): ext4 writes out a file closed after a truncation,
    // and this one is synced once, on commit.
    if (!file.open(QIODevice::ReadWrite) || file.write(head) != head.size() || !file.flush())
        return Failed(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    if (!copyTail(source.handle(), offset, file.handle()))
        return Failed(error,
                      QStringLiteral("cannot copy the image data of %1: %2").arg(source.fileName(), systemReason()));
    return true;
}

bool ReplaceFileContents(const QString& target, const QByteArray& bytes, QString* error)
{
    SafeReplace replace(target);
    const TargetTermsOnExit terms(replace, error);
    if (!replace.isValid())
        return Failed(error, replace.error());
    if (!OverwriteFile(replace.tempPath(), bytes, error))
        return false;
    return replace.commit() || Failed(error, replace.error());
}

} // namespace platform::imaging
