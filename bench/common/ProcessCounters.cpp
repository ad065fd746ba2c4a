/*
 * Measures what a benchmark costs its own process and prepares files for cold reads. The memory
 * and read figures are parsed from text files under /proc/self by one shared helper, which gives
 * -1 for a field it cannot get; CPU time comes from getrusage. The read counters are running
 * totals, so a caller takes them before and after the work and subtracts.
 */
#include "bench/common/ProcessCounters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

namespace {

// One field of a "name: value" file of /proc, as a number (its first word).
qint64 ProcField(const char* file, const QByteArray& name)
{
    QFile status(QString::fromLatin1(file));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon is part of the name passed in, so a longer field name with the same beginning does
    // not match. A line "VmRSS:   2048 kB" gives 2048.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

IoCounters ReadIoCounters()
{
    return {ProcField("/proc/self/io", "rchar:"), ProcField("/proc/self/io", "read_bytes:")};
}

IoCounters operator-(const IoCounters& after, const IoCounters& before)
{
    return {after.rchar - before.rchar, after.readBytes - before.readBytes};
}

qint64 ResidentMegabytes()
{
    const qint64 kb = ProcField("/proc/self/status", "VmRSS:");
    // Rounds down: 2047 kB gives 1. The -1 is passed on by itself, as -1 / 1024 would be 0 and
    // look like a reading.
    return kb < 0 ? -1 : kb / 1024;
}

qint64 PeakResidentMegabytes()
{
    const qint64 kb = ProcField("/proc/self/status", "VmHWM:");
    return kb < 0 ? -1 : kb / 1024;
}

bool ResetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

double CpuSeconds(bool children)
{
    rusage usage{};
    getrusage(children ? RUSAGE_CHILDREN : RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void DropFromPageCache(const QStringList& files)
{
    for (const QString& path : files) {
        // A file that cannot be opened is skipped without a message. The sync has to come before
        // the advice, because the kernel does not drop dirty pages; length 0 means up to the end
        // of the file.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

QStringList CopyFresh(const QStringList& files, const QString& folder)
{
    // Whatever the folder held is deleted first, so it must not be the folder of the sources. Two
    // sources with the same file name make the whole call fail, since QFile::copy does not
    // overwrite.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QStringList copies;
    for (const QString& path : files) {
        copies << QDir(folder).filePath(QFileInfo(path).fileName());
        if (!QFile::copy(path, copies.last())) {
            std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(path), qPrintable(folder));
            return {};
        }
    }
    // The sources were read for the copy: they are dropped too, the copies written out first.
    DropFromPageCache(files);
    DropFromPageCache(copies);
    return copies;
}

} // namespace bench
