// Batch resize of generated 12-MP JPEGs into 1600-pixel JPEGs through the batch conversion
// window ("&Start" with the "Resize" function, bicubic, aspect kept), interleaved with
// vipsthumbnail doing the same job on the same files in as many processes as the run has
// threads; prints every round, the range of the ratio, and how far the outputs are from
// those of a whole-photo decode.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <thread>

#include "bench/common/CameraPhotos.h"
#include "bench/common/Interleaved.h"
#include "bench/common/PeerTools.h"
#include "bench/common/ProcessCounters.h"
#include "photoapps/convert/ConversionJob.h"
#include "photoapps/convert/ConversionLog.h"
#include "photoapps/convert/frmApplicationBatchConversion.h"
#include "photoset/PhotoSources.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/codecs/Quality.h"
#include "platform/settings/SettingsStore.h"

using namespace photoapps::convert;

namespace {

constexpr int kQualityFactor = 25; // the kit's factor; libjpeg's quality printed beside it
constexpr int kThreads = 2;        // the peer's processes: as many as the run's own threads

/// The main window as the batch window sees it: a listed folder of photos, none selected.
class ListedPhotos : public photoset::PhotoSources
{
public:
    // Only the listed files are filled in; the selection and the album stay empty, so the window
    // has no other photos to take from here.
    explicit ListedPhotos(QStringList photos)
        : m_photos(std::move(photos))
    {
    }
    QStringList listedFiles() const override { return m_photos; }
    QStringList selectedFiles() const override { return {}; }
    QStringList albumFiles() const override { return {}; }

private:
    QStringList m_photos;
};

struct Timing
{
    // Below zero marks a run without a usable time; main stops the program on it.
    double wallMs = -1;
    double cpuMs = 0;
};

/// "&Start" in the batch window over the photos, set up as a user would: JPEG, the quality
/// factor, Resize to edge wide, bicubic, aspect kept, into out.
Timing RunWindow(const QStringList& photos, const QString& out, int edge, const QString& settingsFile)
{
    // These three are declared before the window that is given them, so they are destroyed after
    // it.
    ListedPhotos main(photos);
    platform::SettingsStore store(settingsFile);
    ConversionLog log;
    frmApplicationBatchConversion window(main, {QStringLiteral("Bench"), out, kQualityFactor}, store, log);
    window.show();
    // The controls are found by object name and used at once, so these names have to match the
    // window's; findChild gives null for one it does not know.
    auto* functions = window.findChild<QComboBox*>(QStringLiteral("cboImageProcess"));
    functions->setCurrentIndex(kResize);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // it is sent by hand.
    emit functions->activated(kResize);
    window.findChild<QLineEdit*>(QStringLiteral("txtProcess"))->setText(QString::number(edge));
    // The box is 4:3 like the photos: an edge of 1600 gives 1600 x 1200, which a 4000 x 3000 photo
    // fills exactly with its aspect kept.
    window.findChild<QLineEdit*>(QStringLiteral("txtProcess1"))->setText(QString::number(edge * 3 / 4));
    window.findChild<QRadioButton*>(QStringLiteral("optResize2"))->setChecked(true);
    window.findChild<QCheckBox*>(QStringLiteral("chkAspectRatio"))->setChecked(true);
    window.FolderView1_FolderClick(out);
    // Handles what showing and setting up the window has queued, so that this work falls before
    // the clock starts.
    QCoreApplication::processEvents();
    Timing timing;
    const double cpu = bench::CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    // The run goes on after this call returns, so events are pumped until the window says it has
    // ended. Waiting for events instead of polling keeps the loop from adding CPU time of its own
    // to the figure.
    const bool started = window.RunBatchConversion();
    while (window.running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    timing.wallMs = double(timer.nsecsElapsed()) / 1e6;
    timing.cpuMs = (bench::CpuSeconds() - cpu) * 1000;
    // A run that skipped photos would look faster than it was, so anything short of all of them
    // voids the time.
    if (!started || window.lastReport().processed != photos.size()) {
        std::fprintf(stderr, "the run converted %d of %lld photos: %s\n", window.lastReport().processed,
                     static_cast<long long>(photos.size()), qPrintable(window.lastReport().reasons.value(0)));
        timing.wallMs = -1;
    }
    // The report has been read and both clocks have stopped, so closing the window costs the
    // measurement nothing.
    window.reject();
    return timing;
}

/// vipsthumbnail into out at the same box and libjpeg quality, in kThreads processes of one
/// libvips thread each.
Timing RunVips(const QStringList& photos, const QString& out, int edge)
{
    QProcessEnvironment oneThread;
    // By default libvips sizes its thread pool by the cores, and kThreads processes would then use
    // far more threads than the comparison intends.
    oneThread.insert(QStringLiteral("VIPS_CONCURRENCY"), QStringLiteral("1"));
    // The window is given the kit's factor while vipsthumbnail wants libjpeg's number; converting
    // the one constant keeps both sides at the same compression.
    const int quality = platform::imaging::JpegQualityFromKitFactor(kQualityFactor);
    const double cpu = bench::CpuSeconds(true);
    Timing timing;
    // The %s is left for vipsthumbnail, which puts the photo's base name there. The pattern is
    // joined straight onto out, so out must end with a slash.
    timing.wallMs = bench::RunInParallel(QStringLiteral("vipsthumbnail"),
                                         {QStringLiteral("-s"), QStringLiteral("%1x%2").arg(edge).arg(edge * 3 / 4),
                                          QStringLiteral("-o"), out + QStringLiteral("%s.jpg[Q=%1]").arg(quality)},
                                         photos, kThreads, oneThread);
    timing.cpuMs = (bench::CpuSeconds(true) - cpu) * 1000;
    return timing;
}

// Describes a folder by its number of JPEGs and the size of the first by name, which stands for
// the rest. The size is asked of the reader without decoding the picture, and an unreadable file
// shows as -1 x -1.
QString OutputSize(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return QStringLiteral("no output");
    const QSize size = QImageReader(QDir(folder).filePath(names.first())).size();
    return QStringLiteral("%1 files, %2 x %3").arg(names.size()).arg(size.width()).arg(size.height());
}

/// Mean absolute difference per channel between the run's output for photo and what the
/// conversion gives from the whole decoded photo; -1 when either is missing.
double DifferenceFromWholeDecode(const QString& photo, const QString& runOutput, int edge, const QString& scratch)
{
    ConversionLog log;
    ConversionJob job(log);
    // Serves two ends: the reason when a step fails and, once convert has succeeded, the path of
    // the file it wrote, which is loaded below.
    QString why;
    PhotoChoices choices;
    // Must be kept in step with what RunWindow sets in the controls, or the difference would
    // measure other settings instead of the way of decoding.
    choices.function = {kResize, QString::number(edge), QString::number(edge * 3 / 4), 2, true};
    platform::imaging::Image image;
    // The order matters: the job is started with its output settings, the photo is loaded whole,
    // and only then is it converted. The first failure skips the rest.
    if (!job.start({kJpegType, 3, QString::number(kQualityFactor), true, scratch}, &why) || !image.load(photo)
        || !job.convert(photo, image, choices, &why))
        return -1;
    // Both are brought to three bytes a pixel, so equal positions in a row hold the same channel
    // of the same pixel.
    const QImage whole = QImage(why).convertToFormat(QImage::Format_RGB888);
    const QImage ours = QImage(runOutput).convertToFormat(QImage::Format_RGB888);
    // Two images that failed to load have equal sizes, so the null test is needed as well; it also
    // keeps the division below from being by zero.
    if (whole.size() != ours.size() || whole.isNull())
        return -1;
    // Each row is walked for width * 3 bytes only, which leaves out its alignment padding.
    double sum = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width() * 3; ++x)
            sum += std::abs(int(whole.constScanLine(y)[x]) - int(ours.constScanLine(y)[x]));
    // Over 1600 x 1200 there are 5,760,000 channel values, so a sum of 2,880,000 gives 0.50
    // levels. The product is taken in double, so a large edge cannot overflow it.
    return sum / (double(whole.width()) * whole.height() * 3);
}

} // namespace

int main(int argc, char** argv)
{
    // The batch window is a widget, so a full QApplication has to exist before RunWindow builds
    // one.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Batch resize through the batch window against vipsthumbnail"));
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("count"), QStringLiteral("Photos (default 40)."), QStringLiteral("n"), QStringLiteral("40")});
    parser.addOption({QStringLiteral("rounds"), QStringLiteral("Rounds of each side (default 5)."), QStringLiteral("n"),
                      QStringLiteral("5")});
    parser.addOption({QStringLiteral("photos"), QStringLiteral("Folder of the photos (generated when missing)."),
                      QStringLiteral("folder"), QDir::tempPath() + QStringLiteral("/lumora-bench-convert")});
    parser.addOption({QStringLiteral("edge"), QStringLiteral("Width of the outputs (default 1600)."),
                      QStringLiteral("px"), QStringLiteral("1600")});
    parser.addOption({QStringLiteral("cores"),
                      QStringLiteral("Pin both sides to these cores, e.g. 2,3 (default: no pinning)."),
                      QStringLiteral("list")});
    parser.process(app);
    // Text that is not a number reads as 0 and is raised to the minimum, here and in the two
    // options below.
    const int count = qMax(1, parser.value(QStringLiteral("count")).toInt());
    const int rounds = qMax(1, parser.value(QStringLiteral("rounds")).toInt());
    const int edge = qMax(16, parser.value(QStringLiteral("edge")).toInt());
    // Done before either side runs, because on Linux threads and processes started later inherit
    // the CPU set.
    if (parser.isSet(QStringLiteral("cores")) && !bench::PinToCpus(parser.value(QStringLiteral("cores")))) {
        std::fprintf(stderr, "cannot pin to cores %s\n", qPrintable(parser.value(QStringLiteral("cores"))));
        return 1;
    }
    // The 4:3 size fits the box that both sides resize into. The per-photo times below divide by
    // count, so they rely on this list holding that many.
    const QStringList photos = bench::EnsureCameraPhotos(parser.value(QStringLiteral("photos")), count,
                                                         QSize(4000, 3000), bench::EmbeddedThumbnail::Without);
    if (photos.isEmpty())
        return 1;

    QTemporaryDir scratch;
    // Gives an empty folder under scratch, with the trailing slash the callers build file names
    // on. Each call deletes what the folder held, so results still needed are reached through
    // scratch.filePath instead.
    const auto folder = [&](const QString& name) {
        const QString path = scratch.filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path + QLatin1Char('/');
    };
    // One file in the temporary folder serves every window of the run and disappears with it.
    const QString settings = scratch.filePath(QStringLiteral("settings.ini"));
    // Both sides once over a few photos, so that neither pays for a cold page cache or for
    // loading its libraries; then every photo is read once.
    RunWindow(photos.mid(0, 4), folder(QStringLiteral("warm")), edge, settings);
    // Asking for the warm folder again clears what our side left there; neither output is looked
    // at.
    RunVips(photos.mid(0, 4), folder(QStringLiteral("warm")), edge);
    for (const QString& photo : photos) {
        // Read in pieces of 1 MiB and thrown away; a file that cannot be opened is passed over
        // here.
        QFile file(photo);
        if (file.open(QIODevice::ReadOnly))
            while (!file.read(1 << 20).isEmpty()) { }
    }

    std::printf("%d photos of 4000 x 3000 to JPEGs %d pixels wide (resize, bicubic, aspect kept), libjpeg quality "
                "%d\n  ours: the batch window's run (the job's thread, two decoding threads beside it, the image "
                "function's bands over the cores); peer: vipsthumbnail in %d processes of one thread\n  machine: %d "
                "cores, load average %.1f; %s\n",
                count, edge, platform::imaging::JpegQualityFromKitFactor(kQualityFactor), kThreads,
                int(std::thread::hardware_concurrency()), bench::LoadAverage(),
                parser.isSet(QStringLiteral("cores"))
                    ? qPrintable(QStringLiteral("both sides pinned to cores ") + parser.value(QStringLiteral("cores")))
                    : "not pinned");
    QList<double> ratios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
        // The side that goes first alternates, so that neither always meets the machine's
        // load after the other.
        Timing ours, vips;
        // Emptied in each round, so neither side meets files of the round before and the sizes
        // printed at the end belong to the last round.
        const QString oursOut = folder(QStringLiteral("ours")), vipsOut = folder(QStringLiteral("vips"));
        if (round % 2 == 0) {
            ours = RunWindow(photos, oursOut, edge, settings);
            vips = RunVips(photos, vipsOut, edge);
        } else {
            vips = RunVips(photos, vipsOut, edge);
            ours = RunWindow(photos, oursOut, edge, settings);
        }
        // A failed side has no time to divide by, so the program ends here without a summary.
        if (ours.wallMs <= 0 || vips.wallMs <= 0)
            return 1;
        // Ours over theirs: 8000 ms against 10000 ms gives 0.80, meaning ours took less time.
        ratios << ours.wallMs / vips.wallMs;
        cpuRatios << ours.cpuMs / vips.cpuMs;
        std::printf("  round %d: batch window %7.1f ms/photo (CPU %7.1f) | vipsthumbnail %7.1f ms/photo (CPU %7.1f) | "
                    "ratio %.2fx (CPU %.2fx)\n",
                    round + 1, ours.wallMs / count, ours.cpuMs / count, vips.wallMs / count, vips.cpuMs / count,
                    ratios.last(), cpuRatios.last());
    }
    // Sorting puts the lowest ratio first, the highest last and the median in the middle: index 2
    // of 5 rounds. With an even number it is the upper of the two middle ones. Wall and CPU are
    // sorted apart, so their medians may come from different rounds.
    std::sort(ratios.begin(), ratios.end());
    std::sort(cpuRatios.begin(), cpuRatios.end());
    std::printf("  ratio ours / vipsthumbnail (above 1: ours is slower): wall %.2f-%.2fx, median %.2fx; CPU "
                "%.2f-%.2fx, median %.2fx; load average now %.1f\n",
                ratios.first(), ratios.last(), ratios.at(ratios.size() / 2), cpuRatios.first(), cpuRatios.last(),
                cpuRatios.at(cpuRatios.size() / 2), bench::LoadAverage());
    // The plain paths are used here because folder() would empty both before they are counted.
    std::printf("  outputs: ours %s, vipsthumbnail %s\n",
                qPrintable(OutputSize(scratch.filePath(QStringLiteral("ours")))),
                qPrintable(OutputSize(scratch.filePath(QStringLiteral("vips")))));
    // Our output is looked up under the photo's own file name. The comparison conversion writes
    // into a folder of its own, so it cannot replace that output, and -1.00 is printed when the
    // two cannot be compared.
    const QString first = QFileInfo(photos.first()).fileName();
    std::printf("  mean difference from the whole-photo decode (%s): %.2f levels a channel\n", qPrintable(first),
                DifferenceFromWholeDecode(photos.first(), scratch.filePath(QStringLiteral("ours/")) + first, edge,
                                          folder(QStringLiteral("whole"))));
    return 0;
}
