#pragma once

#include <QString>
#include <QStringList>

namespace bench {

/// What the kernel counts of this process's reads (/proc/self/io): rchar is every byte
/// asked of read calls (a mapped file's pages are not among them), readBytes what was
/// fetched from the storage device for it, page faults of mappings included.
struct IoCounters
{
    qint64 rchar = 0;
    qint64 readBytes = 0;
};
IoCounters ReadIoCounters();
IoCounters operator-(const IoCounters& after, const IoCounters& before);

/// Resident memory now and at its peak, in MB; -1 when the kernel does not say.
qint64 ResidentMegabytes();
qint64 PeakResidentMegabytes();
/// Restarts the peak count from the present resident memory (false where not allowed).
bool ResetPeakResident();

/// CPU time (user and system) used so far by this process, or by its ended and waited-for
/// children, in seconds.
double CpuSeconds(bool children = false);

/// Copies the files into folder (made afresh, names kept) and makes the copies cold: each
/// is written out and dropped from the page cache, so that the next read comes from the
/// storage device as far as the machine allows. The copies' paths; empty on failure.
QStringList CopyFresh(const QStringList& files, const QString& folder);
/// Drops the files' pages from the page cache (written out first).
void DropFromPageCache(const QStringList& files);

} // namespace bench
