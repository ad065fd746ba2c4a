// The batch loop decodes the photos after the one in hand on threads of its own, into the
// memory of photos already done: the run's outputs, log and lists stay those of a run that
// reads one photo at a time, and a stopped run leaves no decode behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "PhotoappsFixtures.h"
#include "photoapps/batch/BatchLoop.h"
#include "photoapps/batch/PhotoReadAhead.h"
#include "photoapps/convert/ConversionJob.h"
#include "photoapps/convert/ConversionLog.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/codecs/DecodeBuffers.h"
#include "support/ImagingFixtures.h"
#include "support/PeakMemory.h"

using namespace photoapps::convert;
using platform::imaging::Image;

namespace {

/// A JPEG of the test picture with noise of its own seed, so that pixels left over from
/// another photo would show.
QString WriteNoisyJpeg(const QString& folder, const QString& name, int width, int height, quint32 seed)
{
    // RGB888 has three bytes a pixel, so the loops below cover width * 3 bytes of a row and leave
    // out any padding at its end.
    QImage picture = TestPicture(width, height).convertToFormat(QImage::Format_RGB888);
    // A fixed seed makes the noise repeatable. It shifts a byte by -20 to 20, and the clamp keeps
    // it from wrapping: 250 + 20 stays at 255 instead of turning into 14.
    QRandomGenerator noise(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            picture.scanLine(y)[x]
                = uchar(std::clamp(int(picture.scanLine(y)[x]) + int(noise.bounded(41)) - 20, 0, 255));
    Image image;
    image.setPixels(picture, 24);
    const QString path = QDir(folder).filePath(name);
    // A failed save gives an empty path.
    return image.save(path, platform::imaging::format::ExifJpeg422, 24, 10) ? path : QString();
}

/// The threads of this process.
int ThreadCount()
{
    // Linux keeps one directory here for each live thread of the process; "." and ".." are left
    // out of the count.
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// What one run leaves behind for comparison; progress holds the indexes in the order the hook
// received them.
struct SetRun
{
    ConversionLog log;
    photoapps::BatchReport report;
    QList<int> progress;
};

// Runs one job over the paths with fixed output settings, so that two runs differ in nothing but
// photos, folder and function. It returns void because ASSERT_TRUE needs that, and a failed start
// leaves just this helper: the caller goes on with an empty report.
void ConvertSet(SetRun& run, const QStringList& paths, const QString& out, const FunctionInput& function)
{
    ConversionJob job(run.log);
    ASSERT_TRUE(job.start({kJpegType, 3, QStringLiteral("10"), true, out + QLatin1Char('/')}, nullptr));
    PhotoChoices choices;
    choices.function = function;
    ConversionJob::Hooks hooks;
    hooks.photoChoices = [choices] { return choices; };
    hooks.progress = [&run](int index) { run.progress << index; };
    run.report = job.run(paths, hooks);
}

/// A run's log lines before its summary line.
QString withoutSummary(const QString& log)
{
    // The summary goes because a run over many photos and several runs over one photo each cannot
    // share it. Searching from the end spares an earlier match, and a log without a summary comes
    // back whole, since left() takes -1 as no limit.
    return log.left(log.lastIndexOf(QLatin1String("converted: ")));
}

// Proves the overlap by making the loads wait for each other. Photo 0 is held in process until
// photos 1 and 2 have begun loading, and photo 1 is held in its load until photo 2 has begun.
// Loading in turn could not meet the second condition.
TEST(BatchReadAhead, TheNextTwoPhotosDecodeTogetherWhileOneIsWorkedOn)
{
    QTemporaryDir dir;
    QStringList photos;
    for (int i = 0; i < 4; ++i) // told apart by their widths
        photos << WriteNoisyJpeg(dir.path(), QStringLiteral("p%1.jpg").arg(i), 100 + i, 80, i);
    std::mutex mutex;
    std::condition_variable changed;
    std::set<int> begun;
    bool secondSawThird = false;
    // The wait releases the mutex, so other threads can record their start meanwhile. The
    // condition is tested before sleeping, so an earlier notification is not lost, and the time
    // limit turns a missing overlap into a false flag instead of a hang.
    const auto waitFor = [&](std::unique_lock<std::mutex>& lock, const auto& condition) {
        return changed.wait_for(lock, std::chrono::seconds(5), condition);
    };
    photoapps::BatchSteps steps;
    steps.sizeNeeded = [&]() -> photoapps::SizeNeeded {
        return [&](QSize photo) {
            std::unique_lock lock(mutex);
            // The size is what the callback learns about the photo, so the width serves as its
            // index: 102 is photo 2.
            const int index = photo.width() - 100;
            begun.insert(index);
            changed.notify_all();
            // The second photo's load goes on only once the third's has begun beside it.
            if (index == 1)
                secondSawThird = waitFor(lock, [&] { return begun.count(2) > 0; });
            return QSize();
        };
    };
    bool aheadWhileFirst = false;
    steps.process = [&](const QString& path, Image&, QString*) {
        if (path == photos[0]) {
            std::unique_lock lock(mutex);
            aheadWhileFirst = waitFor(lock, [&] { return begun.count(1) > 0 && begun.count(2) > 0; });
        }
        return true;
    };
    const photoapps::BatchReport report = photoapps::RunBatch(photos, steps);
    EXPECT_EQ(report.processed, 4);
    EXPECT_TRUE(aheadWhileFirst) << "the second and third photos load while the first is worked on";
    EXPECT_TRUE(secondSawThird) << "two photos load at the same time";
}

TEST(BatchReadAhead, AManyPhotoRunWritesWhatOnePhotoAtATimeWrites)
{
    QTemporaryDir dir;
    QStringList photos;
    for (int i = 0; i < 5; ++i)
        photos << WriteNoisyJpeg(dir.path(), QStringLiteral("same%1.jpg").arg(i), 640, 480, 10 + i);
    // The other shape has the same number of pixels but shorter rows, 1440 bytes of RGB instead of
    // 1920, so memory taken over from a neighbour has to be laid out anew.
    photos.insert(2, WriteNoisyJpeg(dir.path(), QStringLiteral("other.jpg"), 480, 640, 99));
    const QByteArray whole = fixtures::ReadAll(photos[0]);
    // Each insertion shifts what follows, so the order of these lines fixes the indexes used
    // below: 2 is the upright photo, 3 the cut one and 5 the list file, out of eight entries.
    photos.insert(3, WriteBytes(dir.filePath(QStringLiteral("cut.jpg")), whole.left(whole.size() / 3)));
    photos.insert(5, WriteBytes(dir.filePath(QStringLiteral("album.ifl")), "same0.jpg\r\n"));
    const FunctionInput functions[] = {
        {kResize, QStringLiteral("200"), {}, 2, true}, // decoded at a DCT scale
        {13, {}, {}, 0, false},                        // decoded whole
    };
    for (const FunctionInput& function : functions) {
        SCOPED_TRACE(function.function);
        const QString together = dir.filePath(QStringLiteral("together%1").arg(function.function));
        const QString alone = dir.filePath(QStringLiteral("alone%1").arg(function.function));
        QDir().mkpath(together), QDir().mkpath(alone);
        SetRun run;
        ConvertSet(run, photos, together, function);
        QString lines;
        QStringList skipped, failed;
        // The reference: each photo gets a job, log and report of its own, so nothing can be read
        // ahead or carried over from another photo. Lines and lists are joined in input order.
        for (const QString& photo : photos) {
            SetRun single;
            ConvertSet(single, {photo}, alone, function);
            lines += withoutSummary(single.log.text());
            skipped << single.report.skipped;
            failed << single.report.failed;
        }
        EXPECT_EQ(run.report.processed, 6);
        EXPECT_EQ(run.report.failed, failed);
        EXPECT_EQ(run.report.failed, QStringList{photos[3]});
        EXPECT_EQ(run.report.skipped, skipped);
        // Index 5, the list file, reports no progress, while the cut photo at 3 does although it
        // fails.
        EXPECT_EQ(run.progress, (QList<int>{0, 1, 2, 3, 4, 6, 7}));
        // The logs name their output folders, so the reference paths are rewritten first; any
        // other difference in text or order fails.
        EXPECT_EQ(withoutSummary(run.log.text()), lines.replace(alone, together)); // in the same order
        const QStringList written = QDir(together).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(written, QDir(alone).entryList(QDir::Files, QDir::Name));
        // The count keeps two equally empty folders from passing as a match.
        EXPECT_EQ(written.size(), 6);
        for (const QString& name : written) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(fixtures::ReadAll(together + QLatin1Char('/') + name),
                      fixtures::ReadAll(alone + QLatin1Char('/') + name));
        }
    }
}

// Stops a run of eight photos at the second, when later ones may already be loading. The photo in
// hand is still finished, hence two outputs, and photos loaded ahead but not reached leave no line
// in the log.
TEST(BatchReadAhead, StoppingMidRunLeavesNoDecodeRunning)
{
    QTemporaryDir dir;
    QStringList photos;
    for (int i = 0; i < 8; ++i)
        photos << WriteNoisyJpeg(dir.path(), QStringLiteral("s%1.jpg").arg(i), 1200, 900, i);
    ConversionLog log;
    ConversionJob job(log);
    ASSERT_TRUE(job.start({kJpegType, 3, QStringLiteral("10"), true, dir.path() + QStringLiteral("/out/")}, nullptr));
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    int seen = 0;
    ConversionJob::Hooks hooks;
    hooks.progress = [&](int) { ++seen; };
    hooks.stopRequested = [&] { return seen == 2; }; // Esc while the second photo is in hand
    // Counted once the job exists and again as soon as run returns, so the run must have ended its
    // threads by then, not merely told them to stop.
    const int threadsBefore = ThreadCount();
    const photoapps::BatchReport report = job.run(photos, hooks);
    EXPECT_EQ(ThreadCount(), threadsBefore) << "every decoding thread of the run has ended";
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.processed, 2);
    EXPECT_EQ(log.text().count(QLatin1String("reading: ")), 2);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files).size(), 2);
}

TEST(BatchReadAhead, DecodesReuseTheMemoryOfPhotosDoneAndNeverOfOneInHand)
{
    QTemporaryDir dir;
    const QString first = WriteNoisyJpeg(dir.path(), QStringLiteral("a.jpg"), 320, 240, 1);
    const QString second = WriteNoisyJpeg(dir.path(), QStringLiteral("b.jpg"), 320, 240, 2);
    platform::imaging::DecodeBuffers buffers(2);
    Image a, b, fresh;
    QString error;
    ASSERT_TRUE(photoapps::LoadBatchPhoto(first, a, &error, {}, &buffers)) << error.toStdString();
    ASSERT_TRUE(photoapps::LoadBatchPhoto(second, b, &error, {}, &buffers)) << error.toStdString();
    // constBits gives the address without detaching; bits() on a shared QImage could copy the
    // pixels and return a new one.
    EXPECT_NE(a.pixels().constBits(), b.pixels().constBits()) << "a photo in hand keeps its memory";
    const uchar* memoryOfSecond = b.pixels().constBits();
    // Loaded without the shared buffers, as the reference: the seeds differ, so remains of the
    // first photo would show up in the comparison.
    ASSERT_TRUE(fresh.load(second));
    EXPECT_EQ(b.pixels(), fresh.pixels());
    // Gives up the pixels of b before the next load, which makes their memory free for reuse. The
    // saved address is just compared afterwards, never read through.
    b.clear();
    ASSERT_TRUE(photoapps::LoadBatchPhoto(first, b, &error, {}, &buffers)) << error.toStdString();
    EXPECT_EQ(b.pixels().constBits(), memoryOfSecond) << "the next photo goes into the memory of one done";
    ASSERT_TRUE(fresh.load(first));
    EXPECT_EQ(b.pixels(), fresh.pixels());
    // The first photo, held throughout, must have come through both later decodes unchanged.
    EXPECT_EQ(a.pixels(), fresh.pixels());
}

TEST(BatchReadAhead, PhotosFollowedByMuchMoreAreNeverReadIntoMemoryWhole)
{
    // A small JPEG, then half a gigabyte that is a hole in the file: it takes no disk space,
    // and reads as zeros.
    constexpr qint64 kFileBytes = qint64(512) << 20;
    QTemporaryDir dir;
    QStringList photos;
    for (int i = 0; i < 4; ++i) {
        photos << WriteNoisyJpeg(dir.path(), QStringLiteral("long%1.jpg").arg(i), 320, 240, i);
        ASSERT_TRUE(QFile::resize(photos.last(), kFileBytes));
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    SetRun run;
    // The decoded photos are small, 320 x 240 x 3 or about 0.2 MB each, so 128 MB leaves ample
    // room for the decoder and its threads, while reading even one file whole would add 512.
    const qint64 growth = testkit::PeakGrowthMegabytes([&] { ConvertSet(run, photos, out, {}); });
    // A negative result means there was no measurement, so the limit below would pass without
    // proving anything.
    if (growth < 0)
        GTEST_SKIP() << "the kernel's high-water mark of memory cannot be reset here";
    EXPECT_EQ(run.report.processed, 4) << run.log.text().toStdString();
    EXPECT_LT(growth, 128) << "megabytes held by a run over four photos of 512 MB";
}

// The queue is full at two photos or at 100 bytes, whichever comes first: 40 alone leaves room, 40
// + 50 is full by count though it is 90 bytes, and 100 alone is full by bytes.
TEST(BatchReadAhead, PhotosBeyondTheNextAreQueuedOnlyWithinTheByteBound)
{
    struct Case
    {
        QList<qint64> queued; ///< the memory of each photo queued, in order
        bool full;
    };
    const Case cases[] = {
        {{}, false},      {{40}, false}, {{150}, true}, // one photo past the bound is still loaded ahead
        {{40, 50}, true},                               // two photos: the count
        {{40, 60}, true},                               // the bytes and the count
        {{100}, true},                                  // the bound itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queued.size() ? c.queued.first() : 0);
        // The sizes are given by the caller, so the path need not exist; take has to return even
        // when the load behind it fails.
        photoapps::PhotoReadAhead ahead(0, 2, 100);
        for (const qint64 bytes : c.queued)
            ahead.queue(QStringLiteral("/nonexistent.jpg"), {}, bytes);
        EXPECT_EQ(ahead.full(), c.full);
        if (!c.queued.isEmpty()) {
            // After one take each of these cases is below both limits: 40 and 60 leave one photo
            // of at most 60 bytes.
            ahead.take();
            EXPECT_FALSE(ahead.full()) << "a photo taken frees its share";
        }
    }
}

TEST(BatchReadAhead, AJpegThatFailsLeavesTheNextDecodeOnItsThreadWhole)
{
    QTemporaryDir dir;
    const QString good = WriteNoisyJpeg(dir.path(), QStringLiteral("good.jpg"), 64, 48, 3);
    const QByteArray whole = fixtures::ReadAll(good);
    // The bytes FF DA mark the start of the scan in a JPEG; what comes before them is headers. If
    // they are missing, indexOf gives -1 and the test ends here.
    const qsizetype scan = whole.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(scan, 0);
    for (const qsizetype keep : {scan, (scan + whole.size()) / 2}) { // the headers cut short, the scan cut short
        SCOPED_TRACE(keep);
        const QString cut = WriteBytes(dir.filePath(QStringLiteral("cut%1.jpg").arg(keep)), whole.left(keep));
        // The same Image and the same thread serve the failed load and the good one, so anything
        // the failure left in either would disturb the second.
        Image image;
        QString error;
        EXPECT_FALSE(photoapps::LoadBatchPhoto(cut, image, &error));
        EXPECT_TRUE(photoapps::LoadBatchPhoto(good, image, &error)) << error.toStdString();
        EXPECT_EQ(image.pixels().size(), QSize(64, 48));
    }
}

} // namespace
