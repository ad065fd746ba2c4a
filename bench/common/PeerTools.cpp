/*
 * Runs an outside program over a list of files through xargs, times the whole batch, and prints
 * such a time beside ours. A missing program, an empty list or a failed run comes back as -1,
 * which the printed ratio shows as 0.00.
 */
#include "bench/common/PeerTools.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace bench {

double RunInParallel(const QString& program, const QStringList& fixed, const QStringList& files, int processes,
                     const QProcessEnvironment& extra, const QString& workingDirectory)
{
    if (QStandardPaths::findExecutable(program).isEmpty() || files.isEmpty())
        return -1;
    processes = qMax(1, processes);
    // Rounded up so that no more than the wanted number of batches arises: 10 files on 4 processes
    // make batches of 3, 3, 3 and 1.
    const qsizetype perProcess = (files.size() + processes - 1) / processes;
    QProcess xargs;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    xargs.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        xargs.setWorkingDirectory(workingDirectory);
    xargs.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xargs.setStandardOutputFile(QProcess::nullDevice());
    const QStringList arguments
        = QStringList{QStringLiteral("-0"), QStringLiteral("-P"),        QString::number(processes),
                      QStringLiteral("-n"), QString::number(perProcess), program}
        + fixed;
    QElapsedTimer timer;
    timer.start();
    xargs.start(QStringLiteral("xargs"), arguments);
    // Names end in a null byte to match -0, so spaces, quotes and line breaks in them do not split
    // a name.
    for (const QString& file : files)
        xargs.write(file.toLocal8Bit() + '\0');
    // xargs reads until its input ends; left open, the wait below would run to its limit.
    xargs.closeWriteChannel();
    if (!xargs.waitForFinished(3600000) || xargs.exitCode() != 0) {
        std::fprintf(stderr, "%s failed (exit %d)\n", qPrintable(program), xargs.exitCode());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

double RunVipsThumbnail(const QStringList& files, int cell, const QString& outFolder, int processes)
{
    QProcessEnvironment oneThread;
    // One libvips thread per process leaves the degree of parallelism to the processes argument
    // alone.
    oneThread.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    return RunInParallel(QStringLiteral("vipsthumbnail"),
                         {QStringLiteral("-s"), QStringLiteral("%1x%1").arg(cell), QStringLiteral("-o"),
                          outFolder + QStringLiteral("/%s.jpg")},
                         files, processes, oneThread);
}

void PrintPairing(const QString& what, double oursMs, const QString& reference, double referenceMs, int files)
{
    // The ratio is reference over ours, so 50 ms against 100 ms prints 2.00x and above 1 means
    // ours is faster, the reverse of Rounds::ratios.
    std::printf("  %-44s %9.1f ms %7.2f ms/file | %-34s %9.1f ms %7.2f ms/file | ratio %.2fx\n", qPrintable(what),
                oursMs, oursMs / qMax(1, files), qPrintable(reference), referenceMs, referenceMs / qMax(1, files),
                oursMs > 0 && referenceMs > 0 ? referenceMs / oursMs : 0.0);
}

} // namespace bench
