/*
 * Runs a function in a forked child that has mounted a small tmpfs, and carries its text back
 * through a pipe. The child enters its own mount namespace, mounts, runs the body and exits; the
 * parent reads until the pipe closes, then collects the exit status to tell a result from a
 * failure. FillUp is a separate helper that uses up the space of a file system, meant to be called
 * from such a body.
 */
#include "support/TinyFileSystem.h"

#include <QByteArray>
#include <QFile>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes to `write` to a pipe.
void Send(int fd, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // A pipe may take only part of the bytes at once, so the rest is sent in further rounds.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

// A mount namespace of its own for this (child) process; false where that is not allowed.
bool EnterPrivateMounts()
{
    // A plain mount namespace needs privileges; without them a user namespace is created along
    // with it.
    if (::unshare(CLONE_NEWNS) != 0) {
        // Read before the switch, since the new user namespace shows other ids until they are
        // mapped.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        QFile setgroups("/proc/self/setgroups");
        QFile uidMap("/proc/self/uid_map");
        QFile gidMap("/proc/self/gid_map");
        if (!setgroups.open(QIODevice::WriteOnly) || setgroups.write("deny") < 0 || !uidMap.open(QIODevice::WriteOnly)
            || uidMap.write(QByteArray("0 ") + QByteArray::number(uid) + " 1") < 0 || !gidMap.open(QIODevice::WriteOnly)
            || gidMap.write(QByteArray("0 ") + QByteArray::number(gid) + " 1") < 0)
            return false;
    }
    // Stops mounts made here from spreading back to the parent's namespace.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace

std::optional<QString> OnATinyFileSystem(const QString& folder, const std::function<QString()>& body, int sizeKib)
{
    constexpr int kCannotMount = 77;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (!EnterPrivateMounts()
            || ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                       QByteArray("size=" + QByteArray::number(sizeKib) + "k").constData())
                != 0)
            ::_exit(kCannotMount);
        // The body works on the child's copy of memory: variables it changes keep their old values
        // in the parent, and only the returned text crosses over.
        Send(pipeEnds[1], body());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray sent;
    char buffer[4096];
    // Reading ends once no writing end is open, so the parent closes its own first. Draining
    // before waitpid keeps a child with a long text from blocking on a full pipe.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        sent.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(sent);
}

void FillUp(const QString& path, qint64 leaveBytes)
{
    QFile filler(path);
    // Unbuffered, so that a full disk shows in the write that meets it.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) { }
    // Shrinking the file frees its tail: 61440 bytes with 4096 to leave become 57344. Asking for
    // more than was written empties it.
    filler.resize(qMax<qint64>(0, filler.size() - leaveBytes));
}
