#pragma once

#include <QByteArray>
#include <QFile>
#include <cstring>

/// What a call costs in memory, from the kernel's own accounting of this process.
namespace testkit {

/// A field of /proc/self/status ("VmRSS:", "VmHWM:", "VmSize:") in kilobytes; -1 when absent.
inline qint64 StatusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

/// The peak resident memory the call added, in megabytes, from the kernel's high-water mark
/// (reset just before the call); -1 when the mark cannot be reset here.
template <typename Call> qint64 PeakGrowthMegabytes(Call call)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    const qint64 before = StatusKilobytes("VmRSS:");
    call();
    return (StatusKilobytes("VmHWM:") - before) / 1024;
}

} // namespace testkit
