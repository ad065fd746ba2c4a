// Thumbnails and comment-slot reads over a folder of camera-sized JPEGs, against
// vipsthumbnail and the exiv2 tool on the same files in the same run.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "bench/common/CameraPhotos.h"
#include "bench/common/PeerTools.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "platform/imaging/metadata/SlotNumbers.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"

using namespace platform::imaging;

namespace {

// Starts the program once per batch, one process after the other, and gives the wall time of them
// all in ms, process start-up included. With a batch of 200, 450 files make three runs of 200, 200
// and 50. The batch must be above 0, or the loop would not advance. When output is given, the
// standard output of each batch is appended to it.
double runTool(const QString& program, const QStringList& fixed, const QStringList& files, int batch,
               QByteArray* output = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    for (int at = 0; at < files.size(); at += batch) {
        QProcess process;
        process.start(program, fixed + files.mid(at, batch));
        // The limit is ten minutes for each batch, not for the whole list. The wait also fails
        // when the program could not be started, so a missing tool ends here too. The second wait
        // lets the killed process end before its QProcess is destroyed.
        if (!process.waitForFinished(600000)) {
            process.kill();
            process.waitForFinished();
            fprintf(stderr, "%s did not finish\n", qPrintable(program));
            return -1;
        }
        if (output)
            *output += process.readAllStandardOutput();
    }
    return timer.nsecsElapsed() / 1e6;
}

// The count must be above 0, which main ensures. The ratio is left out when there is no reference
// (0) or the reference run failed (-1), so a failed tool does not show up as a speed.
void report(const char* what, double ms, int count, double referenceMs = 0)
{
    printf("%-48s %9.1f ms  %7.2f ms/file", what, ms, ms / count);
    if (referenceMs > 0 && ms > 0)
        printf("  ratio %.2fx", referenceMs / ms);
    printf("\n");
}

// The thumbnailer's worker pool over all files, results taken in listing order.
struct PoolRun
{
    double ms = 0;
    // Stays -1 when the last cell of the first screen was not delivered.
    double firstScreenMs = -1;
    int loaded = 0;
};

// The pool is built before the clock starts, so its construction is not in the time. Both signals
// are connected before start(), so that no result is missed, and the local event loop then holds
// this function until the finished signal. The lambda refers to locals of this function, which is
// why it must not return earlier.
PoolRun runThumbnailer(const QStringList& files, int cell, int threads)
{
    Thumbnailer thumbnailer(nullptr, threads);
    PoolRun run;
    QElapsedTimer timer;
    QEventLoop loop;
    // A shorter list counts as one screen: 12 files make the last cell index 11, 40 or more make
    // it 39.
    const int firstScreen = qMin(int(files.size()), 40);
    QObject::connect(&thumbnailer, &Thumbnailer::thumbnailReady, [&](int index, const QString&, const Thumbnail& t) {
        run.loaded += t.status == ThumbnailStatus::Loaded;
        // One cell can stand for the whole screen only because results arrive in listing order; in
        // any other order, earlier cells could still be missing at this moment.
        if (index == firstScreen - 1)
            run.firstScreenMs = timer.nsecsElapsed() / 1e6;
    });
    QObject::connect(&thumbnailer, &Thumbnailer::finished, &loop, &QEventLoop::quit);
    timer.start();
    thumbnailer.start(files, QSize(cell, cell));
    loop.exec();
    run.ms = timer.nsecsElapsed() / 1e6;
    return run;
}

// Calls MakeThumbnail directly, with no pool and no event loop, as the counterpart of a single
// vipsthumbnail process. It adds to *loaded without clearing it, so the caller must start it at 0.
double runOneThread(const QStringList& files, int cell, int* loaded)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString& f : files)
        *loaded += MakeThumbnail(f, QSize(cell, cell)).status == ThumbnailStatus::Loaded;
    return timer.nsecsElapsed() / 1e6;
}

// Both sides once over a few files, and every file read once, so that neither side
// pays for a cold page cache or first loading its libraries.
void warmUp(const QStringList& files, int cell, int threads)
{
    // Reads in pieces of 1 MB and throws the data away: the point is that the pages are in the
    // cache afterwards. The empty read at the end of the file stops the loop.
    for (const QString& f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly))
            while (!file.read(1 << 20).isEmpty()) { }
    }
    // Two files for each thread give every worker something to do: 8 threads take the first 16
    // files. A shorter list is used whole.
    const QStringList few = files.mid(0, 2 * threads);
    QTemporaryDir out;
    bench::RunVipsThumbnail(few, cell, out.path(), threads);
    runThumbnailer(few, cell, threads);
}

// Equal work on both sides: the same files, the same cell, the same number of threads
// (vipsthumbnail as that many processes of one libvips thread each).
void compareThumbnails(const char* label, const QStringList& files, int cell, int threads)
{
    // The four runs follow one another, so the two sides do not compete for the processor. The
    // pooled pair comes first, then the single-threaded pair, and nothing is printed until all
    // four are done, which keeps the output out of the times.
    const int count = int(files.size());
    QTemporaryDir out;
    const double vipsPool = bench::RunVipsThumbnail(files, cell, out.path(), threads);
    const PoolRun pool = runThumbnailer(files, cell, threads);
    const double vipsOne = bench::RunVipsThumbnail(files, cell, out.path(), 1);
    int oneLoaded = 0;
    const double one = runOneThread(files, cell, &oneLoaded);
    // Read the loaded counts before the times: a file that failed early costs little, so a count
    // below the total makes our time look better than it is.
    printf("\nthumbnails of %d JPEGs %s (%d and %d of them loaded)\n", count, label, pool.loaded, oneLoaded);
    bench::PrintPairing(QStringLiteral("Thumbnailer, %1 worker threads").arg(threads), pool.ms,
                        QStringLiteral("vipsthumbnail, %1 processes").arg(threads), vipsPool, count);
    printf("    first screen (40 cells) delivered after %.1f ms\n", pool.firstScreenMs);
    bench::PrintPairing(QStringLiteral("MakeThumbnail, one thread"), one, QStringLiteral("vipsthumbnail, 1 process"),
                        vipsOne, count);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Imaging benchmark: thumbnails and comment slots of camera JPEGs");
    parser.addHelpOption();
    QCommandLineOption countOption("count", "Number of JPEGs of each kind to generate (default 1000).", "n", "1000");
    QCommandLineOption folderOption(
        "folder", "Use (and keep) this folder; files already there from an earlier run are reused.", "path");
    QCommandLineOption sizeOption("megapixels", "Picture size: 12 gives 4000 x 3000 (default).", "mp", "12");
    QCommandLineOption cellOption("cell", "Thumbnail cell edge in pixels (default 100).", "px", "100");
    QCommandLineOption threadsOption("threads", "Threads on each side of the thumbnail comparison.", "n",
                                     QString::number(QThread::idealThreadCount()));
    parser.addOptions({countOption, folderOption, sizeOption, cellOption, threadsOption});
    parser.process(app);
    // toInt gives 0 for text that is not a number, so the lower bounds catch bad input as well as
    // small values: "abc" becomes a count of 1, a cell of 16 or 1 thread. The default does not
    // come back in that case.
    const int count = qMax(1, parser.value(countOption).toInt());
    const int cell = qMax(16, parser.value(cellOption).toInt());
    const int threads = qMax(1, parser.value(threadsOption).toInt());
    const QSize size = bench::SizeOfMegapixels(qMax(0.1, parser.value(sizeOption).toDouble()));

    // Without --folder the photos are generated here and deleted when main returns, so each such
    // run pays for generating them again.
    QTemporaryDir temp;
    const QString folder = parser.isSet(folderOption) ? parser.value(folderOption) : temp.path();
    // The two sets have the same count and size and differ in the embedded thumbnail, which
    // separates the cost of a full decode from that of using the small picture. They need folders
    // of their own because files already there are reused.
    const QStringList files = bench::EnsureCameraPhotos(QDir(folder).filePath(QStringLiteral("embedded")), count, size,
                                                        bench::EmbeddedThumbnail::With);
    const QStringList plainFiles = bench::EnsureCameraPhotos(QDir(folder).filePath(QStringLiteral("plain")), count,
                                                             size, bench::EmbeddedThumbnail::Without);
    if (files.isEmpty() || plainFiles.isEmpty())
        return 1;
    // Only the set with embedded thumbnails is added up, so the average printed below is for that
    // kind: 3,000,000,000 bytes in 1000 files print as 3.0 MB.
    qint64 bytes = 0;
    for (const QString& f : files)
        bytes += QFileInfo(f).size();
    printf("input: %d JPEGs of each kind, %d x %d, %.1f MB each on average, cell %d x %d, %d threads a side\n", count,
           size.width(), size.height(), bytes / 1e6 / count, cell, cell, threads);

    // --- thumbnails ---------------------------------------------------------------------
    warmUp(files + plainFiles, cell, threads);
    compareThumbnails("with a 160 x 120 EXIF thumbnail", files, cell, threads);
    compareThumbnails("without an EXIF thumbnail (every pixel decoded)", plainFiles, cell, threads);

    // --- comment slots 3 and 22 ---------------------------------------------------------
    QByteArray exiv2Output;
    // Asks for two tags in batches of 200, so the cost of starting exiv2 is spread: 1000 files
    // take 5 processes. The files have been read by the warm-up and the thumbnail runs before
    // this.
    const double exiv2Ms
        = runTool("exiv2", {"-q", "-g", "Exif.Image.ImageDescription", "-g", "Exif.Photo.DateTimeOriginal", "-Pv"},
                  files, 200, &exiv2Output);
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (const QString& f : files) {
        const auto values = ReadAllComments(f);
        // A file counts only when it has both slots, one alone adds nothing.
        found += values.contains(3) && values.contains(22);
    }
    const double allMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    // The second ReadComment is skipped when the first gives an empty text, so the time covers two
    // calls per file only for files with a description.
    int foundSingle = 0;
    for (const QString& f : files)
        foundSingle += !ReadComment(f, 0, kDescriptionSlot).isEmpty() && !ReadComment(f, 0, kDateTakenSlot).isEmpty();
    const double singleMs = timer.nsecsElapsed() / 1e6;

    printf("\ncomment slots 3 and 22 (%d of %d files had both)\n", found, count);
    report("exiv2 -g ... -Pv (200 files per process)", exiv2Ms, count);
    report("ReadAllComments, one call per file", allMs, count, exiv2Ms);
    report("ReadComment twice per file", singleMs, count, exiv2Ms);
    // The heading shows the count of ReadAllComments; this line appears only when the single reads
    // disagree with it.
    if (foundSingle != found)
        printf("  (ReadComment found %d)\n", foundSingle);
    printf("\nratio = reference time / our time: above 1 means we are faster\n");
    return 0;
}
