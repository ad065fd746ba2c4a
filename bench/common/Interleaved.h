#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace bench {

/// Pins this process, and so every process it starts, to the given CPUs ("2" or "2,3" or
/// "2-4"), so that both sides of a comparison run on the same cores. False with a message
/// on stderr when the list is bad or the kernel refuses.
bool PinToCpus(const QString& cpuList);
/// The CPUs this process may run on, as a list for PinToCpus.
QString AllowedCpus();
/// The load average over the last minute (from /proc/loadavg), -1 when unknown.
double LoadAverage();

/// The options every interleaved benchmark takes: "--cpus <list>" (empty: the CPUs it was
/// given) and "--rounds <n>" (at least minimumRounds).
struct RunOptions
{
    QString cpus;
    int rounds = 10;
};
RunOptions ReadRunOptions(const QStringList& arguments, int minimumRounds);

/// Times of a child process: wall, and user + system CPU as the kernel counts it.
struct ProcessTimes
{
    double wallMs = -1; ///< -1: the program could not be run or failed
    double cpuMs = -1;
};
/// Runs program with arguments to its end, its output thrown away unless output is given.
ProcessTimes RunTimed(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);

/// Runs ours and the peer's side in alternating order (ours first in odd rounds, the peer
/// first in even ones) and gives each round's ratio ours / peer (above 1: ours is slower).
struct Rounds
{
    std::vector<double> ours;
    std::vector<double> peer;
    std::vector<double> ratios() const;
};
Rounds RunInterleaved(int rounds, const std::function<double()>& ours, const std::function<double()>& peer);

/// "min-max (median m)" of the values.
QString RangeText(std::vector<double> values, const char* format = "%.2f");

} // namespace bench
