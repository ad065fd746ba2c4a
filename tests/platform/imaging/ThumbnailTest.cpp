#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/codecs/JpegCodec.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"
#include "support/ImagingFixtures.h"
#include "support/PeakMemory.h"
#include "support/TimerWaits.h"

using namespace platform::imaging;

namespace {

QString save(const QTemporaryDir& dir, const QString& name, const QImage& image, int code, int bpp = 24)
{
    const QString path = dir.filePath(name);
    QString error;
    EXPECT_TRUE(EncodeImageFile(image, path, code, bpp, 20, false, &error)) << error.toStdString();
    return path;
}

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

bool mostly(const QImage& image, QColor colour)
{
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    return qAbs(centre.red() - colour.red()) < 40 && qAbs(centre.green() - colour.green()) < 40
        && qAbs(centre.blue() - colour.blue()) < 40;
}

TEST(MakeThumbnail, KeepsTheAspectRatioInsideTheCell)
{
    QTemporaryDir dir;
    const QString wide = save(dir, "wide.jpg", fixtures::Picture(400, 200), format::Jfif);
    const QString tall = save(dir, "tall.png", fixtures::Picture(150, 600), format::Png);
    const QString small = save(dir, "small.gif", fixtures::Picture(30, 20), format::Gif, 8);
    const struct
    {
        QString path;
        QSize cell;
        QSize expected;
    } cases[] = {
        {wide, {100, 100}, {100, 50}}, {wide, {200, 50}, {100, 50}},  {tall, {100, 100}, {25, 100}},
        {tall, {120, 80}, {20, 80}},   {small, {100, 100}, {30, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Thumbnail thumbnail = MakeThumbnail(c.path, c.cell);
        ASSERT_EQ(thumbnail.status, ThumbnailStatus::Loaded);
        EXPECT_EQ(thumbnail.image.size(), c.expected);
    }
}

TEST(MakeThumbnail, EveryReadableFormatGivesAPicture)
{
    QTemporaryDir dir;
    const QImage picture = fixtures::Picture(320, 240);
    const QStringList paths
        = {save(dir, "a.jpg", picture, format::ExifJpeg411), save(dir, "a.tif", picture, format::TiffLzwRgb),
           save(dir, "a.png", picture, format::Png),         save(dir, "a.gif", picture, format::Gif, 8),
           save(dir, "a.bmp", picture, format::Bmp),         save(dir, "bilevel.tif", picture, format::TiffCcittG4, 1)};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const Thumbnail thumbnail = MakeThumbnail(path, {100, 100});
        EXPECT_EQ(thumbnail.status, ThumbnailStatus::Loaded);
        EXPECT_EQ(thumbnail.image.size(), QSize(100, 75));
    }
}

TEST(MakeThumbnail, UsesTheEmbeddedExifThumbnailOnlyWhenItIsLargeEnough)
{
    QTemporaryDir dir;
    // The main picture is red, its embedded thumbnail blue: the colour tells which was used.
    const QString photo = save(dir, "photo.jpg", filled({1600, 1200}, Qt::red), format::Jfif411);
    const QString thumb = save(dir, "thumb.jpg", filled({160, 120}, Qt::blue), format::Jfif411);
    fixtures::ExifToolWrite(photo, {"-Make=Maker", "-ThumbnailImage<=" + thumb});
    const Thumbnail small = MakeThumbnail(photo, {100, 100});
    ASSERT_EQ(small.status, ThumbnailStatus::Loaded);
    EXPECT_EQ(small.image.size(), QSize(100, 75));
    EXPECT_TRUE(mostly(small.image, Qt::blue));
    const Thumbnail large = MakeThumbnail(photo, {300, 300});
    ASSERT_EQ(large.status, ThumbnailStatus::Loaded);
    EXPECT_EQ(large.image.size(), QSize(300, 225));
    EXPECT_TRUE(mostly(large.image, Qt::red));
    // A thumbnail of another shape (black bars) is not used either.
    const QString bars = save(dir, "bars.jpg", filled({160, 160}, Qt::blue), format::Jfif411);
    fixtures::ExifToolWrite(photo, {"-ThumbnailImage<=" + bars});
    EXPECT_TRUE(mostly(MakeThumbnail(photo, {100, 100}).image, Qt::red));
}

TEST(DecodeJpeg, ScalesInTheDctToTheSmallestSizeThatCovers)
{
    QTemporaryDir dir;
    const QString path = save(dir, "big.jpg", fixtures::Picture(1600, 1200), format::Jfif411);
    const QByteArray bytes = fixtures::ReadAll(path);
    EXPECT_EQ(DecodeJpeg(bytes, {100, 75}).size(), QSize(200, 150));
    EXPECT_EQ(DecodeJpeg(bytes, {300, 200}).size(), QSize(400, 300));
    EXPECT_EQ(DecodeJpeg(bytes).size(), QSize(1600, 1200));
}

TEST(MakeThumbnail, StatusOfFilesThatGiveNoPicture)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.jpg");
    fixtures::WriteAll(empty, {});
    const QString video = dir.filePath("clip.avi");
    fixtures::WriteAll(video, QByteArray("RIFF\x10\0\0\0AVI LIST", 16) + QByteArray(200, '\0'));
    const QString album = dir.filePath("album.ifl");
    fixtures::WriteAll(album, "c:\\photos\\a.jpg\r\n");
    const QString cutHeader = dir.filePath("cut.png");
    fixtures::WriteAll(cutHeader,
                       fixtures::ReadAll(save(dir, "whole.png", fixtures::Picture(50, 50), format::Png)).left(20));
    const struct
    {
        QString path;
        ThumbnailStatus status;
    } cases[] = {
        {empty, ThumbnailStatus::Corrupt},
        {video, ThumbnailStatus::NotAnImage},
        {album, ThumbnailStatus::NotAnImage},
        {cutHeader, ThumbnailStatus::Corrupt},
        {dir.filePath("missing.jpg"), ThumbnailStatus::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Thumbnail thumbnail = MakeThumbnail(c.path, {100, 100});
        EXPECT_EQ(thumbnail.status, c.status);
        EXPECT_TRUE(thumbnail.image.isNull());
    }
}

TEST(Thumbnailer, DeliversEveryFileInListingOrder)
{
    QTemporaryDir dir;
    QStringList paths;
    QList<ThumbnailStatus> expected;
    for (int i = 0; i < 24; ++i) {
        if (i % 6 == 5) {
            paths << dir.filePath(QStringLiteral("notes%1.txt").arg(i));
            fixtures::WriteAll(paths.back(), "text");
            expected << ThumbnailStatus::NotAnImage;
        } else {
            // Sizes vary so that workers finish out of order.
            paths << save(dir, QStringLiteral("p%1.jpg").arg(i),
                          fixtures::Picture(64 + (i % 3) * 600, 48 + (i % 3) * 450), format::Jfif);
            expected << ThumbnailStatus::Loaded;
        }
    }
    Thumbnailer thumbnailer(nullptr, 4);
    QList<int> indices;
    QStringList delivered;
    QList<ThumbnailStatus> statuses;
    QObject::connect(
        &thumbnailer, &Thumbnailer::thumbnailReady, [&](int index, const QString& path, const Thumbnail& t) {
            indices << index;
            delivered << path;
            statuses << t.status;
            EXPECT_TRUE(t.status != ThumbnailStatus::Loaded || (t.image.width() <= 100 && t.image.height() <= 100));
        });
    QSignalSpy finished(&thumbnailer, &Thumbnailer::finished);
    thumbnailer.start(paths, {100, 100});
    ASSERT_TRUE(finished.wait(60000));
    QList<int> order;
    for (int i = 0; i < paths.size(); ++i)
        order << i;
    EXPECT_EQ(indices, order);
    EXPECT_EQ(delivered, paths);
    EXPECT_EQ(statuses, expected);
    EXPECT_FALSE(thumbnailer.isRunning());
}

TEST(Thumbnailer, CancelStopsDeliveryAndAStartReplacesTheListing)
{
    QTemporaryDir dir;
    QStringList many;
    const QString one = save(dir, "one.jpg", fixtures::Picture(800, 600), format::Jfif);
    for (int i = 0; i < 200; ++i)
        many << one;
    Thumbnailer thumbnailer(nullptr, 2);
    int count = 0;
    QStringList lastPaths;
    QObject::connect(&thumbnailer, &Thumbnailer::thumbnailReady, [&](int, const QString& path, const Thumbnail&) {
        ++count;
        lastPaths << path;
    });
    QSignalSpy finished(&thumbnailer, &Thumbnailer::finished);
    thumbnailer.start(many, {100, 100});
    thumbnailer.cancel();
    QTest::qWait(300);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(finished.count(), 0);

    const QString other = save(dir, "other.png", fixtures::Picture(50, 50), format::Png);
    thumbnailer.start(many, {100, 100});
    thumbnailer.start({other, other}, {100, 100}); // the first listing is dropped
    ASSERT_TRUE(finished.wait(30000));
    QTest::qWait(100);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(lastPaths.filter("other.png").size(), 2);
    EXPECT_EQ(count - int(lastPaths.filter("other.png").size()), 0);
}

// Files that give nothing are ready by the thousand at once; handing them all over in one
// turn would keep keys and paints out until the listing ends.
TEST(Thumbnailer, HandsOverInTurnsThatLetTheEventLoopIn)
{
    QStringList missing;
    for (int i = 0; i < 400; ++i)
        missing << QStringLiteral("/nonexistent/%1.jpg").arg(i);
    Thumbnailer thumbnailer(nullptr, 2);
    int delivered = 0;
    int deliveredWhenTheLoopCameIn = -1;
    QObject::connect(&thumbnailer, &Thumbnailer::thumbnailReady, [&](int, const QString&, const Thumbnail&) {
        if (delivered++ == 0)
            QMetaObject::invokeMethod(
                &thumbnailer, [&] { deliveredWhenTheLoopCameIn = delivered; }, Qt::QueuedConnection);
        QThread::msleep(1); // what placing a cell costs the window
    });
    QSignalSpy finished(&thumbnailer, &Thumbnailer::finished);
    thumbnailer.start(missing, {100, 100});
    QThread::msleep(500); // the workers get every file ready before the first hand-over
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(delivered, 400);
    EXPECT_GT(deliveredWhenTheLoopCameIn, 0);
    EXPECT_LT(deliveredWhenTheLoopCameIn, 200);
}

// Files all ready at once are handed over turn by turn, and the window's timers (a progress
// bar, a key poll, a caret) get in between the turns, not once the listing has ended.
TEST(Thumbnailer, TheWindowsTimersGetInAfterEveryTurnOfHandingOver)
{
    const QStringList missing(20000, QStringLiteral("/nonexistent/a.jpg"));
    Thumbnailer thumbnailer(nullptr, 2);
    // Placing a cell costs the window 100 us, so the hand-over takes two seconds or more on
    // any machine: turns chained so that the timers wait for the last file would hold them
    // four times the bound.
    QObject::connect(&thumbnailer, &Thumbnailer::thumbnailReady,
                     [](int, const QString&, const Thumbnail&) { testkit::SpinMicroseconds(100); });
    QSignalSpy finished(&thumbnailer, &Thumbnailer::finished);
    thumbnailer.start(missing, {100, 100});
    QThread::msleep(300); // the workers get most files ready before the first hand-over
    testkit::LongestTimerWait wait;
    ASSERT_TRUE(finished.wait(120000));
    RecordProperty("longestTimerWaitMs", int(wait.ms()));
    EXPECT_LT(wait.ms(), 500);
}

// In the order of taking: the files the workers had taken before the preference (the first
// few of the listing), then the preferred ones, then the rest in listing order.
::testing::AssertionResult TakenPreferredFirst(const QList<int>& taken, const QList<int>& preferred, int files)
{
    int early = 0;
    while (early < taken.size() && !preferred.contains(taken.at(early)))
        ++early;
    QList<int> expected;
    for (int i = 0; i < files; ++i)
        if (!preferred.contains(i))
            expected << i;
    QList<int> head = taken.mid(0, early), middle = taken.mid(early, preferred.size());
    std::sort(head.begin(), head.end());
    std::sort(middle.begin(), middle.end());
    const QList<int> tail = taken.mid(early + preferred.size());
    if (head != expected.mid(0, early) || middle != preferred || tail != expected.mid(early))
        return ::testing::AssertionFailure()
            << "order of taking: " << ::testing::PrintToString(std::vector<int>(taken.begin(), taken.end()));
    return ::testing::AssertionSuccess();
}

// Cells the user scrolls to are made before the files between, by every worker, and shown
// ahead of their turn; the listing still hands every file over in order.
TEST(Thumbnailer, PreferredFilesAreMadeFirstAndShownAhead)
{
    QTemporaryDir dir;
    const QString one = save(dir, "one.jpg", fixtures::Picture(120, 90), format::Jfif);
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << one;
    Thumbnailer thumbnailer(nullptr, 3);
    std::atomic<bool> open{false};
    std::mutex mutex;
    std::map<int, int> takenAt; // turn -> index
    thumbnailer.setWorkHook([&](int index, int turn) {
        {
            std::lock_guard lock(mutex);
            takenAt[turn] = index;
        }
        while (!open)
            QThread::msleep(1);
    });
    QList<int> ahead, delivered;
    QObject::connect(&thumbnailer, &Thumbnailer::thumbnailAhead, [&](int index, const QString&, const Thumbnail& t) {
        EXPECT_EQ(t.status, ThumbnailStatus::Loaded);
        EXPECT_FALSE(delivered.contains(index));
        ahead << index;
    });
    QObject::connect(&thumbnailer, &Thumbnailer::thumbnailReady,
                     [&](int index, const QString&, const Thumbnail&) { delivered << index; });
    QSignalSpy finished(&thumbnailer, &Thumbnailer::finished);
    thumbnailer.start(many, {100, 100});
    thumbnailer.prefer(150, 159);
    open = true;
    ASSERT_TRUE(finished.wait(60000));

    QList<int> preferred;
    for (int i = 150; i < 160; ++i)
        preferred << i;
    QList<int> taken;
    for (const auto& [turn, index] : takenAt)
        taken << index;
    EXPECT_TRUE(TakenPreferredFirst(taken, preferred, int(many.size())));
    std::sort(ahead.begin(), ahead.end());
    EXPECT_EQ(ahead, preferred);
    QList<int> order;
    for (int i = 0; i < many.size(); ++i)
        order << i;
    EXPECT_EQ(delivered, order);
    QList<int> all = taken;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, order); // each file made once
}

// A listing starts on the window's thread: what it sets up for files not made yet must stay
// a few bytes a file, or a folder of 100,000 files holds the window while it is written.
TEST(Thumbnailer, StartingAMillionFileListingSetsUpLittlePerFile)
{
    const QString missing = QStringLiteral("/nonexistent/a.jpg");
    const QStringList million(1000000, missing);
    Thumbnailer thumbnailer(nullptr, 2);
    std::atomic<bool> open{false};
    thumbnailer.setWorkHook([&open](int, int) {
        while (!open)
            QThread::msleep(1);
    });
    const qint64 grown = testkit::PeakGrowthMegabytes([&] { thumbnailer.start(million, {100, 100}); });
    open = true;
    thumbnailer.cancel();
    ASSERT_GE(grown, 0) << "the kernel's high-water mark cannot be reset here";
    EXPECT_LT(grown, 16) << "megabytes set up for a million files";
}

TEST(Thumbnailer, AnEmptyListingFinishes)
{
    Thumbnailer thumbnailer;
    QSignalSpy finished(&thumbnailer, &Thumbnailer::finished);
    thumbnailer.start({}, {100, 100});
    EXPECT_TRUE(finished.wait(5000));
}

} // namespace
