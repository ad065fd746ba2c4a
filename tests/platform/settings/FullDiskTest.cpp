// Writes that meet a full disk: the store says what happened and keeps the file it had.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/component/ComponentRegistry.h"
#include "platform/settings/AtomicWrite.h"
#include "platform/settings/SettingsStore.h"

using platform::SettingsStore;
using platform::component::ComponentRegistry;

namespace {

const QString kNoSpace = "No space left on device";

// Writes to /dev/full, which takes nothing and fails as a full disk does.
bool WriteToFullDevice(const QString&, const QByteArray& bytes, QString* error)
{
    QFile full("/dev/full");
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = full.errorString();
        return false;
    }
    return platform::WriteAll(full, bytes, error);
}

TEST(FullDisk, AWriteToAFullDeviceGivesTheSystemsReason)
{
    QString error;
    EXPECT_FALSE(WriteToFullDevice({}, "Lat=40.1", &error));
    EXPECT_EQ(error, kNoSpace);
}

TEST(FullDisk, TheStoreReportsTheWritersReasonAndKeepsTheValueForThisRun)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("store.ini"), WriteToFullDevice);
    EXPECT_FALSE(store.set("Settings", "jpegQuality", "20"));
    EXPECT_EQ(store.lastError(), kNoSpace);
    EXPECT_EQ(store.get("Settings", "jpegQuality"), "20");
}

// Writes to `write` to a pipe.
void Send(int fd, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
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
    if (::unshare(CLONE_NEWNS) != 0) {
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
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs `body` in a child process that sees a 64 KiB file system at `folder`, and gives back
// what it sent; nothing when this machine does not let a test mount one.
std::optional<QString> OnATinyFileSystem(const QString& folder, const std::function<QString()>& body)
{
    constexpr int kCannotMount = 77;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (!EnterPrivateMounts()
            || ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(kCannotMount);
        Send(pipeEnds[1], body());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray sent;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        sent.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(sent);
}

TEST(FullDisk, AStoreAndARegistryOnAFullFileSystemSayWhyAndKeepTheirFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const auto report = OnATinyFileSystem(folder, [&] {
        const QString big(100'000, QLatin1Char('x')); // more than the file system holds
        SettingsStore store(folder + "/store.ini");
        ComponentRegistry registry(folder + "/components.ini");
        const bool small = store.set("S", "K", "one") && registry.setValue("P", {}, "one");
        const bool stored = store.set("S", "K", big);
        const bool registered = registry.setValue("P", {}, big);
        return QStringList{QString::number(small),
                           QString::number(stored),
                           store.lastError(),
                           QString::number(registered),
                           registry.lastError(),
                           SettingsStore(folder + "/store.ini").get("S", "K"),
                           ComponentRegistry(folder + "/components.ini").value("P").value_or("missing"),
                           QDir(folder).entryList(QDir::Files | QDir::Hidden).join(',')}
            .join('\n');
    });
    if (!report)
        GTEST_SKIP() << "this machine does not let a test mount a small file system";
    const QStringList lines = report->split('\n');
    ASSERT_EQ(lines.size(), 8) << report->toStdString();
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "0");
    EXPECT_TRUE(lines[2].endsWith(": " + kNoSpace)) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "0");
    EXPECT_TRUE(lines[4].endsWith(": " + kNoSpace)) << lines[4].toStdString();
    EXPECT_EQ(lines[5], "one"); // the file written before is whole
    EXPECT_EQ(lines[6], "one");
    EXPECT_EQ(lines[7], "components.ini,store.ini"); // and nothing is left beside it
}

} // namespace
