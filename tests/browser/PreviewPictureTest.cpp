#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include "browser/listing/ImagingBridge.h"
#include "browser/panel/FileInformation.h"
#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/thumbnails/ThumbnailCache.h"
#include "support/TempUserDirs.h"

namespace {

const QSize kPanelBox(190, 190);

// A camera-sized photo, red on the left half and blue on the right, last changed two
// minutes ago (the cache takes no entry made within the second its file changed).
QString TwoColourPhoto(const QTemporaryDir& dir)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(QColor(220, 20, 20));
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(20, 20, 220));
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    EXPECT_TRUE(image.save(path, "JPEG", 95));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite)
                && file.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    return path;
}

void ExpectTwoColours(const QImage& preview)
{
    ASSERT_EQ(preview.size(), QSize(190, 142));
    const QColor left = preview.pixelColor(20, 71), right = preview.pixelColor(170, 71);
    EXPECT_GT(left.red(), 180);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 180);
    EXPECT_LT(right.red(), 60);
}

TEST(PreviewPicture, ShowsThePhotoAndIsKeptInTheDesktopCacheUntilThePhotoChanges)
{
    TempUserDirs user;
    QTemporaryDir dir;
    const QString photo = TwoColourPhoto(dir);
    ExpectTwoColours(browser::LoadPreviewPicture(photo, kPanelBox));

    const platform::imaging::ThumbnailCache cache(platform::imaging::ThumbnailCache::defaultRoot());
    const qint64 mtime = platform::imaging::FileMTime(photo);
    const QImage kept = cache.find(photo, 256, mtime);
    ASSERT_EQ(kept.size(), QSize(256, 192));

    // The next preview is the kept entry (a green one put in its place shows), not a decode.
    QImage green(256, 192, QImage::Format_RGB32);
    green.fill(QColor(20, 200, 20));
    ASSERT_TRUE(cache.store(photo, 256, mtime, green));
    EXPECT_EQ(browser::LoadPreviewPicture(photo, kPanelBox).pixelColor(95, 71).green(), 200);

    // A photo changed since has its preview made again.
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(mtime + 60), QFileDevice::FileModificationTime));
    file.close();
    ExpectTwoColours(browser::LoadPreviewPicture(photo, kPanelBox));
}

TEST(PreviewPicture, ABoxLargerThanTheCacheSizesIsDecodedForItAndNothingKept)
{
    TempUserDirs user;
    QTemporaryDir dir;
    const QString photo = TwoColourPhoto(dir);
    EXPECT_EQ(browser::LoadPreviewPicture(photo, QSize(400, 400)).size(), QSize(400, 300));
    const platform::imaging::ThumbnailCache cache(platform::imaging::ThumbnailCache::defaultRoot());
    EXPECT_FALSE(QFileInfo::exists(cache.entryPath(photo, 256)));
}

// The panel's read of a photo without an EXIF thumbnail decodes it at a reduced DCT scale:
// a photo whose whole decode would pass the thumbnail decode budget still gets its picture.
TEST(PreviewPicture, APhotoWithoutAnEmbeddedThumbnailIsDecodedForThePanelAtAReducedScale)
{
    TempUserDirs user;
    QTemporaryDir dir;
    const int side = int(std::sqrt(double(platform::imaging::kThumbnailDecodeBudget) / 4)) + 64;
    QImage grey(side, side, QImage::Format_Grayscale8);
    grey.fill(200);
    const QString photo = dir.filePath(QStringLiteral("large.jpg"));
    ASSERT_TRUE(grey.save(photo, "JPEG", 50));
    grey = QImage();
    const browser::PanelRead read = browser::ReadPanel(photo, {}, kPanelBox);
    ASSERT_TRUE(read.content.showPicture);
    ASSERT_EQ(read.picture.size(), kPanelBox);
    EXPECT_NEAR(qGray(read.picture.pixel(95, 95)), 200, 4);
}

} // namespace
