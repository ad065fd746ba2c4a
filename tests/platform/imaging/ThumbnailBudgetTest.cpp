/*
 * Checks that thumbnailing, full decoding and resizing keep within their memory limits when a
 * picture is vast in pixels, even if tiny on disk. Fixtures write such files into a temporary
 * folder, and the call under test runs in a lambda whose peak memory growth is measured, its
 * result leaving through a captured variable. The last test instead caps the address space so that
 * an allocation must fail.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/imaging/Image.h"
#include "platform/imaging/ImageOperations.h"
#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"
#include "tests/support/BombFixtures.h"
#include "tests/support/PeakMemory.h"

using namespace platform::imaging;

namespace {

using testkit::PeakGrowthMegabytes;
using testkit::StatusKilobytes;

TEST(ThumbnailBudget, AVastBilevelTiffShrinksABandAtATime)
{
    QTemporaryDir dir;
    // Strips of a few rows go through libtiff's RGBA reader; one strip for the whole image
    // is read a scanline at a time.
    for (const uint32_t rowsPerStrip : {64u, 20000u}) {
        SCOPED_TRACE(rowsPerStrip);
        const QString path
            = fixtures::WriteBilevelBomb(dir.filePath(QStringLiteral("bomb%1.tif").arg(rowsPerStrip)), rowsPerStrip);
        ASSERT_FALSE(path.isEmpty());
        EXPECT_LT(QFile(path).size(), 200 * 1024);
        Thumbnail thumbnail;
        const qint64 grew = PeakGrowthMegabytes([&] { thumbnail = MakeThumbnail(path, {100, 100}); });
        ASSERT_EQ(thumbnail.status, ThumbnailStatus::Loaded);
        EXPECT_EQ(thumbnail.image.size(), QSize(100, 100));
        // Row 10 must be white and row 90 black, so bands lost or placed in the wrong order fail
        // here although the size is right.
        EXPECT_EQ(qGray(thumbnail.image.pixel(50, 10)), 255);
        EXPECT_EQ(qGray(thumbnail.image.pixel(50, 90)), 0);
        // A negative growth means the peak could not be reset. The picture is checked first so
        // that those checks still count on such a system.
        ASSERT_GE(grew, 0) << "the kernel's peak memory cannot be reset here";
        EXPECT_LT(grew, kThumbnailDecodeBudget >> 20) << "megabytes allocated for one thumbnail";
    }
}

TEST(ThumbnailBudget, ADicomDeclaringAVastImageIsUnreadableWithoutAllocating)
{
    QTemporaryDir dir;
    const QString path = fixtures::WriteDicomBomb(dir.filePath("bomb.dcm"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_LT(QFile(path).size(), 2048);
    Thumbnail thumbnail;
    const qint64 grew = PeakGrowthMegabytes([&] { thumbnail = MakeThumbnail(path, {100, 100}); });
    EXPECT_EQ(thumbnail.status, ThumbnailStatus::Unreadable);
    EXPECT_TRUE(thumbnail.image.isNull());
    ASSERT_GE(grew, 0);
    EXPECT_LT(grew, 64);
}

TEST(PixelBudget, FullDecodesPastTheLimitAreRefusedWithAMessage)
{
    QTemporaryDir dir;
    const QStringList paths = {fixtures::WriteBilevelBomb(dir.filePath("bomb.tif"), 64),
                               fixtures::WriteDicomBomb(dir.filePath("bomb.dcm"))};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        std::optional<DecodedImage> decoded;
        const qint64 grew = PeakGrowthMegabytes([&] { decoded = DecodeImageFile(path, 0, &error); });
        EXPECT_FALSE(decoded);
        EXPECT_TRUE(error.contains(QString::number(kMaxImagePixels))) << error.toStdString();
        EXPECT_LT(grew, 64);
    }
}

TEST(PixelBudget, ChecksSizesWithoutOverflow)
{
    // 16384 x 16384 = 268435456 pixels still fit, while one more column adds 16384 and does not.
    // 2^40 x 2^40 is 2^80, which wraps to 0 in 64 bits, so a plain product would let it through. A
    // zero side is refused too.
    const struct
    {
        qint64 width, height;
        bool fits;
    } cases[] = {
        {16384, 16384, true},        {16385, 16384, false}, {1, kMaxImagePixels, true},
        {2, kMaxImagePixels, false}, {0, 10, false},        {qint64(1) << 40, qint64(1) << 40, false},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(CheckPixelBudget(c.width, c.height, &error), c.fits) << c.width << " x " << c.height;
        EXPECT_EQ(error.isEmpty(), c.fits);
    }
}

TEST(PixelBudget, AResizePastTheLimitFailsWithAMessage)
{
    Image image;
    image.setPixels(QImage(8, 8, QImage::Format_RGB32), 24);
    // A refused resize of 400000000 pixels must leave the 8 x 8 picture in place.
    EXPECT_FALSE(Resize(image, 20000, 20000, 0));
    EXPECT_TRUE(image.lastError().contains(QString::number(kMaxImagePixels)));
    EXPECT_EQ(image.width(), 8);
}

// 0 when a scale with no room left for its copy reports a failure and no picture.
int scaleWithNoRoom(const QImage& decoded)
{
    // The cap is the address space in use now plus 1 MiB, while a 2000 x 2000 copy at 4 bytes a
    // pixel needs about 15 MiB.
    const rlimit limit{rlim_t(StatusKilobytes("VmSize:") * 1024 + (1 << 20)), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 2;
    const Thumbnail thumbnail = FitThumbnail(decoded, {2000, 2000});
    return thumbnail.status == ThumbnailStatus::Unreadable && thumbnail.image.isNull() ? 0 : 1;
}

TEST(FitThumbnail, AScaleThatRunsOutOfMemoryIsAFailure)
{
    const QImage decoded(4000, 4000, QImage::Format_RGB32);
    ASSERT_FALSE(decoded.isNull());
    // The cap would starve later allocations in this process, so the scale runs in the death
    // test's child, which _Exit ends without running destructors.
    EXPECT_EXIT(std::_Exit(scaleWithNoRoom(decoded)), testing::ExitedWithCode(0), "");
}

} // namespace
