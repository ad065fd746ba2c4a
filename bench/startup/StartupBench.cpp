// Start to first painted window: LumoraExplorer against a minimal Qt window, both started
// the same way on the same CPUs in alternating order. Each program logs the monotonic
// clock's reading when its first paint is done (lumora.startup); the time is that reading
// less this program's reading just before it started the process.
//
//   xvfb-run -a startup_bench [--cpus LIST] [--rounds N]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/common/Interleaved.h"

namespace {

qint64 monotonicNanoseconds()
{
    timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The CPU time a running process has used, all threads, in ms: the scheduler's own count
// in nanoseconds (schedstat), where the process statistics count in clock ticks of 10 ms.
double cpuMilliseconds(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    double nanoseconds = 0;
    bool read = false;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly)) {
            nanoseconds += schedstat.readAll().split(' ').value(0).toDouble();
            read = true;
        }
    }
    return read ? nanoseconds / 1e6 : -1;
}

struct Start
{
    double wallMs = -1; ///< from starting the process to its first paint done
    double cpuMs = -1;  ///< what it had used of the CPUs by then, all threads
};

// Starts the program, waits for its first-paint line and ends it; -1 when it never came.
Start timeToFirstPaint(const QString& program, const QProcessEnvironment& environment, QStringList* steps)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);
    const qint64 started = monotonicNanoseconds();
    process.start(program, {});
    QByteArray log;
    qint64 painted = -1;
    while (painted < 0 && process.waitForReadyRead(30000)) {
        log += process.readAllStandardError();
        const qsizetype at = log.indexOf("first paint ");
        const qsizetype end = at < 0 ? -1 : log.indexOf('\n', at);
        if (end > 0)
            painted = log.mid(at + 12, end - at - 12).trimmed().toLongLong();
    }
    const double cpu = painted < 0 ? -1 : cpuMilliseconds(process.processId());
    process.kill();
    process.waitForFinished(10000);
    if (steps)
        for (const QByteArray& line : log.split('\n'))
            if (line.contains(" at ") && line.endsWith(" ms"))
                *steps << QString::fromUtf8(line);
    return {painted < 0 ? -1 : (painted - started) / 1e6, cpu};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::RunOptions options = bench::ReadRunOptions(app.arguments(), 2);
    const QString& cpus = options.cpus;
    const int rounds = options.rounds;
    if (!cpus.isEmpty() && !bench::PinToCpus(cpus))
        return 1;
    // A home and user folders of the benchmark's own, kept over the rounds (the first
    // start makes the settings and the font cache; the rounds after are ordinary starts).
    // The home lies in the benchmark's folder, not in the shared temporary folder: the
    // folder tree watches each folder down to the start folder, and a watch on a temporary
    // folder that a busy machine filled with cached names costs tens of milliseconds in the
    // kernel, where a user's /home costs nothing.
    QTemporaryDir home(QStringLiteral(BENCH_DIR "/startup-home-XXXXXX"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        environment.insert(QString::fromLatin1(name), folder);
    }
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("lumora.startup.debug=true"));
    const QString ours = QStringLiteral(LUMORA_PROGRAM_DIR "/LumoraExplorer");
    const QString peer = QStringLiteral(BENCH_DIR "/minimal_qt_window");
    QStringList steps;
    if (timeToFirstPaint(ours, environment, nullptr).wallMs < 0
        || timeToFirstPaint(peer, environment, nullptr).wallMs < 0) {
        std::fprintf(stderr, "a program never painted (is there a display? run under xvfb-run -a)\n");
        return 1;
    }
    std::printf("start to first painted window, %s platform, CPUs %s, load average %.1f at the start\n",
                qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("default"))),
                qPrintable(cpus.isEmpty() ? bench::AllowedCpus() : cpus), bench::LoadAverage());
    std::vector<double> oursCpu, peerCpu;
    const bench::Rounds r = bench::RunInterleaved(
        rounds,
        [&] {
            steps.clear();
            const Start s = timeToFirstPaint(ours, environment, &steps);
            oursCpu.push_back(s.cpuMs);
            return s.wallMs;
        },
        [&] {
            const Start s = timeToFirstPaint(peer, environment, nullptr);
            peerCpu.push_back(s.cpuMs);
            return s.wallMs;
        });
    std::vector<double> cpuRatios;
    for (size_t i = 0; i < r.ours.size(); ++i) {
        cpuRatios.push_back(oursCpu[i] / std::max(1.0, peerCpu[i]));
        std::printf("round %2zu: LumoraExplorer %6.1f ms (CPU %5.0f ms)   minimal Qt window %6.1f ms (CPU %5.0f ms)   "
                    "ratio %.2f\n",
                    i + 1, r.ours[i], oursCpu[i], r.peer[i], peerCpu[i], r.ratios()[i]);
    }
    std::printf("LumoraExplorer %s ms, minimal Qt window %s ms\n", qPrintable(bench::RangeText(r.ours, "%.1f")),
                qPrintable(bench::RangeText(r.peer, "%.1f")));
    std::printf("ratio LumoraExplorer / minimal window: %s   (target: at most 1.5)\n",
                qPrintable(bench::RangeText(r.ratios())));
    std::printf("CPU used by the first paint, LumoraExplorer %s ms, minimal Qt window %s ms, ratio %s\n",
                qPrintable(bench::RangeText(oursCpu, "%.0f")), qPrintable(bench::RangeText(peerCpu, "%.0f")),
                qPrintable(bench::RangeText(cpuRatios)));
    std::printf("load average %.1f at the end; LumoraExplorer's steps in the last round (from its process start):\n",
                bench::LoadAverage());
    for (const QString& step : steps)
        std::printf("  %s\n", qPrintable(step));
    return 0;
}
