#include "browser/commands/FileSystemOperations.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "browser/commands/Logging.h"

namespace browser::commands {

namespace fs = std::filesystem;

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a descriptor on every way out.
struct Descriptor
{
    int fd = -1;
    explicit Descriptor(int d)
        : fd(d)
    {
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

bool isSameFile(const fs::path& a, const fs::path& b)
{
    struct stat sa
    {
    };
    struct stat sb
    {
    };
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

// Plain reads and writes, for file systems that offer neither shared extents nor an
// in-kernel copy between these two files.
bool copyByReading(int in, int out)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, size_t(got - done));
            if (put < 0 && errno != EINTR)
                return false;
            done += std::max<ssize_t>(put, 0);
        }
    }
}

// Shared extents first (btrfs, XFS), then the kernel's own copy, then plain reads.
bool copyData(int in, int out, off_t size)
{
    if (::ioctl(out, FICLONE, in) == 0)
        return true;
    off_t left = size;
    while (left > 0) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (copied > 0) {
            left -= copied;
            if (left == 0)
                return true;
            continue;
        }
        if (copied == 0)
            break; // the source shrank meanwhile: the rest comes through plain reads
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
        break;
    }
    return copyByReading(in, out);
}

void syncFolderOf(const fs::path& file)
{
    const Descriptor folder(
        ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0 && ::fsync(folder.fd) != 0)
        qCDebug(lcCommands) << "folder not synced:" << systemError(errno);
}

// The copy into an open temporary file; false with errno set on a failure. `durable`
// flushes it to the disk, for a copy that is about to replace or stand in for a file.
bool fillTemporary(const fs::path& source, int out, bool durable)
{
    const Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st
    {
    };
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return copyData(in.fd, out, st.st_size) && ::fchmod(out, st.st_mode & 07777) == 0
        && (!durable || ::fsync(out) == 0);
}

} // namespace

fs::path NativePath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

namespace {

// A new name: the copy is made in an unnamed file of the target folder and gets its name
// only when complete, with no temporary name to make and rename. The link never replaces
// a file; a target that turned up meanwhile takes the replacing path. nullopt where the
// file system has no unnamed files.
std::optional<FileOutcome> copyToNewName(const fs::path& source, const fs::path& target)
{
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const Descriptor out(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (out.fd < 0)
        return std::nullopt;
    if (!fillTemporary(source, out.fd, false))
        return FileOutcome::fail(systemError(errno));
    const std::string self = "/proc/self/fd/" + std::to_string(out.fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return FileOutcome::done();
    if (errno == EEXIST)
        return CopyFile(source, target, true);
    return errno == ENOENT ? std::nullopt : std::optional(FileOutcome::fail(systemError(errno)));
}

} // namespace

FileOutcome CopyFileReplacing(const fs::path& source, const fs::path& target)
{
    // A new name needs no flush: a crash can lose it but never a file that was there.
    struct stat st
    {
    };
    if (::lstat(target.c_str(), &st) == 0)
        return CopyFile(source, target, true);
    if (std::optional<FileOutcome> copied = copyToNewName(source, target))
        return *copied;
    return CopyFile(source, target, false);
}

FileOutcome CopyFile(const fs::path& source, const fs::path& target, bool durable)
{
    if (isSameFile(source, target))
        return FileOutcome::skip();
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (folder / ".lumora-copy-XXXXXX").string();
    const Descriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.fd < 0)
        return FileOutcome::fail(systemError(errno));
    if (!fillTemporary(source, out.fd, durable)) {
        const int error = errno;
        ::unlink(pattern.c_str());
        return FileOutcome::fail(systemError(error));
    }
    if (::rename(pattern.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        return FileOutcome::fail(systemError(error));
    }
    if (durable)
        syncFolderOf(target);
    return FileOutcome::done();
}

FileOutcome MoveFile(const fs::path& source, const fs::path& target)
{
    struct stat st
    {
    };
    if (::lstat(source.c_str(), &st) != 0)
        return FileOutcome::fail(systemError(errno));
    if (isSameFile(source, target))
        return FileOutcome::skip();
    if (::rename(source.c_str(), target.c_str()) == 0) {
        syncFolderOf(target);
        return FileOutcome::done();
    }
    if (errno != EXDEV)
        return FileOutcome::fail(systemError(errno));
    const FileOutcome copied = CopyFile(source, target, true);
    if (!copied.ok)
        return copied;
    if (!SameContent(source, target))
        return FileOutcome::fail(QStringLiteral("the copy does not match the original; the original is kept"));
    if (::unlink(source.c_str()) != 0)
        return FileOutcome::fail(systemError(errno));
    syncFolderOf(source);
    return FileOutcome::done();
}

FileOutcome DeleteFile(const fs::path& path)
{
    if (::unlink(path.c_str()) != 0)
        return FileOutcome::fail(systemError(errno));
    return FileOutcome::done();
}

FileOutcome RenameFile(const fs::path& source, const fs::path& target)
{
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return FileOutcome::done();
    if (errno != EINVAL && errno != ENOSYS)
        return FileOutcome::fail(systemError(errno));
    // File systems without the no-replace rename: a hard link refuses an existing name too.
    if (::link(source.c_str(), target.c_str()) != 0)
        return FileOutcome::fail(systemError(errno));
    if (::unlink(source.c_str()) != 0) {
        const int error = errno;
        ::unlink(target.c_str());
        return FileOutcome::fail(systemError(error));
    }
    return FileOutcome::done();
}

QString RefuseNewName(const QString& folder, const QString& currentPath, const QString& typedName)
{
    if (typedName.isEmpty())
        return QStringLiteral("The new filename is empty.");
    if (typedName == QLatin1String(".") || typedName == QLatin1String(".."))
        return QStringLiteral("\"%1\" cannot be a filename.").arg(typedName);
    if (typedName.contains(QLatin1Char('/')) || typedName.contains(QChar(0)))
        return QStringLiteral("A filename cannot hold \"/\".");
    const QString target = folder + typedName;
    struct stat st
    {
    };
    if (target != currentPath && ::lstat(NativePath(target).c_str(), &st) == 0)
        return QStringLiteral("A file named \"%1\" exists already.").arg(typedName);
    return {};
}

bool SameContent(const fs::path& a, const fs::path& b)
{
    const Descriptor fa(::open(a.c_str(), O_RDONLY | O_CLOEXEC));
    const Descriptor fb(::open(b.c_str(), O_RDONLY | O_CLOEXEC));
    if (fa.fd < 0 || fb.fd < 0)
        return false;
    std::vector<char> ba(1 << 20), bb(1 << 20);
    for (;;) {
        const ssize_t ga = ::read(fa.fd, ba.data(), ba.size());
        ssize_t gb = 0;
        while (gb < ga) {
            const ssize_t got = ::read(fb.fd, bb.data() + gb, size_t(ga - gb));
            if (got <= 0)
                break;
            gb += got;
        }
        if (ga < 0 || ga != gb || std::memcmp(ba.data(), bb.data(), size_t(ga)) != 0)
            return false;
        if (ga == 0)
            return ::read(fb.fd, bb.data(), 1) == 0;
    }
}

} // namespace browser::commands
