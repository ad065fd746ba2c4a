/*
 * Compares two sides under like conditions: the process is held to a set of CPUs, child programs
 * are timed by wall clock and CPU, and the sides take turns round by round so that a slow drift in
 * machine load falls on both. Pinning has to come before the children start, because they inherit
 * the CPU set. The two times of a round share an index, so a ratio compares runs that were
 * neighbours in time.
 */
#include "bench/common/Interleaved.h"

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sched.h>
#include <sys/resource.h>

namespace bench {

bool PinToCpus(const QString& cpuList)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // "2,4-6" sets CPUs 2, 4, 5 and 6. A part such as "4-" or "-3" has an empty end that does not
    // parse, which rejects the whole list.
    for (const QString& part : cpuList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        bool okFirst = false, okLast = true;
        const int first = ends.value(0).toInt(&okFirst);
        const int last = ends.size() > 1 ? ends.value(1).toInt(&okLast) : first;
        if (!okFirst || !okLast || first < 0 || last < first || last >= CPU_SETSIZE) {
            std::fprintf(stderr, "not a CPU list: %s\n", qPrintable(cpuList));
            return false;
        }
        for (int cpu = first; cpu <= last; ++cpu)
            CPU_SET(cpu, &set);
    }
    // Pid 0 means the calling thread; threads and processes get this mask only if they are started
    // afterwards.
    if (CPU_COUNT(&set) == 0 || ::sched_setaffinity(0, sizeof set, &set) != 0) {
        std::fprintf(stderr, "cannot run on CPUs %s\n", qPrintable(cpuList));
        return false;
    }
    return true;
}

QString AllowedCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return {};
    QStringList cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
            cpus << QString::number(cpu);
    return cpus.join(QLatin1Char(','));
}

double LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const double load = file.readLine().split(' ').value(0).toDouble(&ok);
    return ok ? load : -1;
}

RunOptions ReadRunOptions(const QStringList& arguments, int minimumRounds)
{
    RunOptions options;
    // Stopping one short of the end leaves a value to read after each option, so an option given
    // last without one is ignored.
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--cpus"))
            options.cpus = arguments[++i];
        else if (arguments[i] == QLatin1String("--rounds"))
            options.rounds = std::max(minimumRounds, arguments[++i].toInt());
    }
    return options;
}

namespace {

// The kernel counts a child here only once it has ended and been waited for, so the second reading
// has to follow waitForFinished.
double childCpuMs()
{
    rusage usage = {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

} // namespace

ProcessTimes RunTimed(const QString& program, const QStringList& arguments, QByteArray* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!output)
        process.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = childCpuMs();
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    // A program that does not start, crashes, runs past an hour or exits non-zero gives -1 for
    // both times.
    if (!process.waitForFinished(3600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed (exit %d)\n", qPrintable(program), process.exitCode());
        return {};
    }
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (output)
        *output = process.readAllStandardOutput();
    return {wall, childCpuMs() - cpuBefore};
}

std::vector<double> Rounds::ratios() const
{
    std::vector<double> r;
    // A peer time of zero or below, such as the -1 of a failed run, gives 0.0 instead of a
    // division.
    for (size_t i = 0; i < ours.size() && i < peer.size(); ++i)
        r.push_back(peer[i] > 0 ? ours[i] / peer[i] : 0.0);
    return r;
}

Rounds RunInterleaved(int rounds, const std::function<double()>& ours, const std::function<double()>& peer)
{
    Rounds r;
    for (int round = 0; round < rounds; ++round) {
        // Swapping the order keeps one side from always profiting from caches the other has just
        // warmed.
        if (round % 2 == 0) {
            r.ours.push_back(ours());
            r.peer.push_back(peer());
        } else {
            r.peer.push_back(peer());
            r.ours.push_back(ours());
        }
    }
    return r;
}

QString RangeText(std::vector<double> values, const char* format)
{
    if (values.empty())
        return QStringLiteral("-");
    std::sort(values.begin(), values.end());
    const auto f = [format](double v) { return QString::asprintf(format, v); };
    // An even count takes the upper middle value: 4, 1, 3, 2 gives "1.00-4.00 (median 3.00)" with
    // "%.2f".
    return QStringLiteral("%1-%2 (median %3)").arg(f(values.front()), f(values.back()), f(values[values.size() / 2]));
}

} // namespace bench
