// Converts generated 12-MP JPEGs into 1600-pixel JPEGs with the batch conversion's resize
// function (the conversion job on the batch loop, decoding the next photo while the current
// one is resized and written), and `gm mogrify` doing the same job on the same files in the
// same run; prints both times, their ratio and the resident memory across the run.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench/common/CameraPhotos.h"
#include "bench/common/PeerTools.h"
#include "bench/common/ProcessCounters.h"
#include "photoapps/convert/ConversionJob.h"
#include "photoapps/convert/ConversionLog.h"
#include "platform/imaging/Quality.h"

using namespace photoapps::convert;

namespace {

constexpr int kQualityFactor = 25; // the kit's factor; libjpeg's quality printed beside it

struct OurRun
{
    double ms = 0;
    int converted = 0;
    QList<qint64> residentMb; ///< before each photo, and after the last
};

OurRun RunConversion(const QStringList& photos, const QString& out, int edge, bool overlap)
{
    ConversionLog log;
    ConversionJob job(log);
    OurRun run;
    QString why;
    if (!job.start({kJpegType, 0, QString::number(kQualityFactor), true, out}, &why)) {
        std::fprintf(stderr, "the run does not start: %s\n", qPrintable(why));
        return run;
    }
    PhotoChoices resize;
    resize.function = {kResize, QString::number(edge), QString::number(edge * 3 / 4), 2, true};
    ConversionJob::Hooks hooks;
    hooks.photoChoices = [&] { return resize; };
    hooks.progress = [&](int) { run.residentMb << bench::ResidentMegabytes(); };
    QElapsedTimer timer;
    timer.start();
    const photoapps::BatchReport report = job.run(photos, hooks, overlap);
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    run.residentMb << bench::ResidentMegabytes();
    run.converted = report.processed;
    if (!report.failed.isEmpty())
        std::fprintf(stderr, "%lld photos failed, the first: %s\n", static_cast<long long>(report.failed.size()),
                     qPrintable(report.reasons.value(0)));
    return run;
}

double RunMogrify(const QStringList& photos, const QString& out, int edge, const QString& threads)
{
    QProcessEnvironment environment;
    if (!threads.isEmpty())
        environment.insert(QStringLiteral("OMP_NUM_THREADS"), threads);
    const QStringList fixed = {QStringLiteral("mogrify"),
                               QStringLiteral("-output-directory"),
                               out,
                               QStringLiteral("-resize"),
                               QStringLiteral("%1x%2").arg(edge).arg(edge * 3 / 4),
                               QStringLiteral("-quality"),
                               QString::number(platform::imaging::JpegQualityFromKitFactor(kQualityFactor))};
    // mogrify puts each input's path, as given, under the output folder: the names alone
    // are given, from the photos' own folder.
    QStringList names;
    for (const QString& photo : photos)
        names << QFileInfo(photo).fileName();
    return bench::RunInParallel(QStringLiteral("gm"), fixed, names, 1, environment,
                                QFileInfo(photos.value(0)).absolutePath());
}

QString OutputSize(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return QStringLiteral("no output");
    const QSize size = QImageReader(QDir(folder).filePath(names.first())).size();
    return QStringLiteral("%1 files, %2 x %3").arg(names.size()).arg(size.width()).arg(size.height());
}

void PrintMemory(const OurRun& run)
{
    if (run.residentMb.isEmpty())
        return;
    const auto [low, high] = std::minmax_element(run.residentMb.begin(), run.residentMb.end());
    std::printf("  resident memory across the run (MB, before photo 1, then every quarter, after the last):");
    const qsizetype n = run.residentMb.size();
    for (const qsizetype at : {qsizetype(0), n / 4, n / 2, 3 * n / 4, n - 1})
        std::printf(" %lld", static_cast<long long>(run.residentMb.at(at)));
    std::printf("; lowest %lld, highest %lld\n", static_cast<long long>(*low), static_cast<long long>(*high));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Batch conversion benchmark against gm mogrify"));
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("count"), QStringLiteral("Photos (default 200)."), QStringLiteral("n"), QStringLiteral("200")});
    parser.addOption({QStringLiteral("photos"), QStringLiteral("Folder of the photos (generated when missing)."),
                      QStringLiteral("folder"), QDir::tempPath() + QStringLiteral("/lumora-bench-convert")});
    parser.addOption({QStringLiteral("edge"), QStringLiteral("Width of the outputs (default 1600)."),
                      QStringLiteral("px"), QStringLiteral("1600")});
    parser.process(app);
    const int count = qMax(1, parser.value(QStringLiteral("count")).toInt());
    const int edge = qMax(16, parser.value(QStringLiteral("edge")).toInt());
    const QStringList photos = bench::EnsureCameraPhotos(parser.value(QStringLiteral("photos")), count,
                                                         QSize(4000, 3000), bench::EmbeddedThumbnail::Without);
    if (photos.isEmpty())
        return 1;

    QTemporaryDir scratch;
    const auto folder = [&](const QString& name) {
        const QString path = scratch.filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path + QLatin1Char('/');
    };
    // Both sides once over a few photos, so that neither pays for a cold page cache or
    // for loading its libraries.
    RunConversion(photos.mid(0, 4), folder(QStringLiteral("warm")), edge, true);
    RunMogrify(photos.mid(0, 4), folder(QStringLiteral("warm")), edge, {});
    for (const QString& photo : photos) {
        QFile file(photo);
        if (file.open(QIODevice::ReadOnly))
            while (!file.read(1 << 20).isEmpty()) { }
    }

    std::printf("%d photos of 4000 x 3000 to JPEGs %d pixels wide (resize, bicubic, aspect kept), libjpeg "
                "quality %d\n",
                count, edge, platform::imaging::JpegQualityFromKitFactor(kQualityFactor));
    const OurRun overlapped = RunConversion(photos, folder(QStringLiteral("ours")), edge, true);
    const double mogrify = RunMogrify(photos, folder(QStringLiteral("gm")), edge, {});
    const OurRun plain = RunConversion(photos, folder(QStringLiteral("ours1")), edge, false);
    const double mogrifyTwo = RunMogrify(photos, folder(QStringLiteral("gm2")), edge, QStringLiteral("2"));
    std::printf("  outputs: ours %s, gm %s\n", qPrintable(OutputSize(scratch.filePath(QStringLiteral("ours")))),
                qPrintable(OutputSize(scratch.filePath(QStringLiteral("gm")))));
    bench::PrintPairing(QStringLiteral("batch run, decode overlapped (2 threads)"), overlapped.ms,
                        QStringLiteral("gm mogrify (its own threads)"), mogrify, count);
    bench::PrintPairing(QStringLiteral("batch run, decode overlapped (2 threads)"), overlapped.ms,
                        QStringLiteral("gm mogrify, OMP_NUM_THREADS=2"), mogrifyTwo, count);
    bench::PrintPairing(QStringLiteral("batch run, one photo at a time"), plain.ms,
                        QStringLiteral("gm mogrify, OMP_NUM_THREADS=2"), mogrifyTwo, count);
    PrintMemory(overlapped);
    return overlapped.converted == count ? 0 : 1;
}
