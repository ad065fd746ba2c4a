/*
 * Exercises the on-disk thumbnail cache with small one-colour JPEGs in one temporary folder and a
 * cache rooted in another. A photo goes through MakeListingThumbnail, which may write a PNG entry
 * or take a kept one, and the tests then look at the picture returned and at the entry on disk.
 * Colour tells which source was used, since size alone cannot. Whether an entry is taken hangs on
 * the photo's modification time, so the helpers set that time explicitly after each write.
 */
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/thumbnails/ThumbnailCache.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"
#include "support/ImagingFixtures.h"

using namespace platform::imaging;

namespace {

class ThumbnailCacheFiles : public testing::Test
{
protected:
    // Writing the same name again replaces the photo and sets its time back to two minutes ago, so
    // a test that needs another time must call setChanged afterwards. Failures are reported with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    QString photo(const QString& name, QColor colour, QSize size = {400, 300})
    {
        QImage image(size, QImage::Format_RGB888);
        image.fill(colour);
        const QString path = m_photos.filePath(name);
        EXPECT_TRUE(EncodeImageFile(image, path, format::Jfif, 24, 20, false, nullptr));
        // Changed two minutes ago: the cache takes no entry made within the second its file
        // last changed.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite)
                    && file.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
        return path;
    }
    static void setChanged(const QString& path, const QDateTime& when)
    {
        // setFileTime needs an open file, and ReadWrite opens it without truncating, which
        // WriteOnly alone would do.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    // Where the standard puts the entry: the MD5 of the file:// URI, worked out here apart
    // from the cache's own code.
    QString expectedEntry(const QString& path) const
    {
        const QByteArray uri = "file://" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/");
        return m_root + "/normal/" + QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
    }
    static int mode(const QString& path)
    {
        struct stat info
        {
        };
        // The mask drops the file type bits, and -1 for a failed stat cannot equal any real mode.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    }
    static QColor centre(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

    // The order of these members matters: m_root is built from m_cacheHome and m_cache from
    // m_root. Both folders are new for each test and are removed with the fixture, so no entry
    // carries over from one test to the next.
    QTemporaryDir m_photos;
    QTemporaryDir m_cacheHome;
    QString m_root = m_cacheHome.filePath("thumbnails");
    ThumbnailCache m_cache{m_root};
};

TEST_F(ThumbnailCacheFiles, KeepsAPrivatePngNamedByTheUriWithUriAndMTime)
{
    const QString path = photo("red photo.jpg", Qt::red);
    // The 400 x 300 photo is kept at 128 x 96, the normal size, and scaled to 100 x 75 for this
    // cell, so entry and returned picture differ in size.
    const Thumbnail thumbnail = MakeListingThumbnail(path, {100, 100}, &m_cache);
    ASSERT_EQ(thumbnail.status, ThumbnailStatus::Loaded);
    EXPECT_EQ(thumbnail.image.size(), QSize(100, 75));

    const QString entry = expectedEntry(path);
    ASSERT_TRUE(QFile::exists(entry)) << entry.toStdString();
    EXPECT_EQ(fixtures::ExifTool(entry, "ThumbURI").toUtf8(), "file://" + QUrl::toPercentEncoding(path, "/"));
    // Guards the test itself: without a space in the path, the comparison above would not show
    // that the URI is percent-encoded.
    EXPECT_TRUE(path.contains(' ') && fixtures::ExifTool(entry, "ThumbURI").contains("%20"));
    EXPECT_EQ(fixtures::ExifTool(entry, "ThumbMTime").toLongLong(), QFileInfo(path).lastModified().toSecsSinceEpoch());
    EXPECT_EQ(QImageReader(entry).size(), QSize(128, 96));
    EXPECT_EQ(mode(entry), 0600);
    for (const QString& folder : {m_root, m_root + "/normal"})
        EXPECT_EQ(mode(folder), 0700) << folder.toStdString();
    EXPECT_EQ(QDir(m_root + "/normal").entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}

TEST_F(ThumbnailCacheFiles, ASecondVisitTakesTheKeptThumbnail)
{
    const QString path = photo("a.jpg", Qt::red);
    ASSERT_EQ(MakeListingThumbnail(path, {100, 100}, &m_cache).status, ThumbnailStatus::Loaded);
    // Mark the kept entry (same URI and MTime, other pixels): the next visit must show it.
    const QString entry = expectedEntry(path);
    QImage marked(128, 96, QImage::Format_RGB32);
    marked.fill(Qt::blue);
    // The size and MTime match what the listing will ask for, so this blue picture replaces the
    // red entry. A red result below would mean the photo had been decoded again.
    ASSERT_TRUE(m_cache.store(path, 128, FileMTime(path), marked));
    const Thumbnail again = MakeListingThumbnail(path, {100, 100}, &m_cache);
    ASSERT_EQ(again.status, ThumbnailStatus::Loaded);
    EXPECT_EQ(centre(again.image), QColor(Qt::blue));
    EXPECT_EQ(again.image.size(), QSize(100, 75));
}

TEST_F(ThumbnailCacheFiles, APhotoChangedSinceGetsANewThumbnail)
{
    const QString path = photo("b.jpg", Qt::red);
    ASSERT_EQ(MakeListingThumbnail(path, {100, 100}, &m_cache).status, ThumbnailStatus::Loaded);
    photo("b.jpg", Qt::green);
    const QDateTime later = QDateTime::currentDateTime().addSecs(120);
    // The new time has to differ from the one the red entry recorded, as photo() alone sets both
    // about two minutes back.
    setChanged(path, later);

    const Thumbnail renewed = MakeListingThumbnail(path, {100, 100}, &m_cache);
    ASSERT_EQ(renewed.status, ThumbnailStatus::Loaded);
    // Loose bounds allow for JPEG loss while still telling green from the old red.
    EXPECT_GT(centre(renewed.image).green(), 200);
    EXPECT_LT(centre(renewed.image).red(), 60);
    EXPECT_EQ(fixtures::ExifTool(expectedEntry(path), "ThumbMTime").toLongLong(), later.toSecsSinceEpoch());
}

// MTime keeps whole seconds: a photo saved again within the second its entry was made keeps
// its time. Such an entry is not taken; one made after the second has passed is.
TEST_F(ThumbnailCacheFiles, AnEntryMadeWithinTheSecondItsPhotoChangedIsNotTaken)
{
    const QString path = photo("c.jpg", Qt::red);
    // A time ahead of the clock: every step of the test falls within the photo's second.
    const QDateTime changed = QDateTime::currentDateTime().addSecs(600);
    setChanged(path, changed);
    ASSERT_EQ(MakeListingThumbnail(path, {100, 100}, &m_cache).status, ThumbnailStatus::Loaded);
    // The entry was written but its making does not come after the photo's second, so find must
    // return a null image despite the equal MTime.
    EXPECT_TRUE(m_cache.find(path, 128, FileMTime(path)).isNull());
    photo("c.jpg", Qt::green);
    // With the same time restored, the red entry's URI and MTime both match the green photo. Only
    // the rule about the second keeps the old red picture from being shown.
    setChanged(path, changed);
    const Thumbnail saved = MakeListingThumbnail(path, {100, 100}, &m_cache);
    ASSERT_EQ(saved.status, ThumbnailStatus::Loaded);
    EXPECT_GT(centre(saved.image).green(), 200);
    EXPECT_LT(centre(saved.image).red(), 60);

    // The entry now on disk carries the time ahead of the clock, so this visit makes another. That
    // one is written well after the photo's second and can be found.
    setChanged(path, QDateTime::currentDateTime().addSecs(-600));
    ASSERT_EQ(MakeListingThumbnail(path, {100, 100}, &m_cache).status, ThumbnailStatus::Loaded);
    EXPECT_FALSE(m_cache.find(path, 128, FileMTime(path)).isNull());
}

TEST_F(ThumbnailCacheFiles, FilesInsideTheCacheAndLargeCellsAreNotKept)
{
    // The folder is made by hand because the picture is written into it before the cache has
    // stored anything.
    QDir().mkpath(m_root + "/normal");
    const QString inside = m_root + "/normal/picture.jpg";
    QImage image(200, 100, QImage::Format_RGB888);
    image.fill(Qt::red);
    ASSERT_TRUE(EncodeImageFile(image, inside, format::Jfif, 24, 20, false, nullptr));
    EXPECT_EQ(MakeListingThumbnail(inside, {100, 100}, &m_cache).status, ThumbnailStatus::Loaded);
    // The picture itself must be the only file: an entry for it would be a thumbnail of something
    // in the cache's own folder.
    EXPECT_EQ(QDir(m_root + "/normal").entryList(QDir::Files), QStringList{"picture.jpg"});

    const QString big = photo("big.jpg", Qt::red, {1200, 900});
    EXPECT_EQ(MakeListingThumbnail(big, {600, 600}, &m_cache).image.size(), QSize(600, 450));
    EXPECT_FALSE(QFile::exists(m_root + "/large"));
    // A 200 pixel side is over the 128 of the normal size, so the next size up is chosen.
    EXPECT_EQ(ThumbnailCache::sizeFor({200, 150}), 256);
}

TEST_F(ThumbnailCacheFiles, TheListingReadGivesFactsAndKeywordTextFromOneOpening)
{
    const QString path = photo("tagged.jpg", Qt::red);
    fixtures::ExifToolWrite(path, {"-ImageDescription=Place=Harbour"});
    // The facts and text must be the same on both visits, however the picture was obtained.
    for (int visit = 0; visit < 2; ++visit) {
        const Thumbnail entry = MakeListingThumbnail(path, {100, 100}, &m_cache);
        ASSERT_EQ(entry.status, ThumbnailStatus::Loaded);
        ASSERT_TRUE(entry.info);
        // These are the photo's own dimensions, not those of the 128 x 96 entry or the 100 x 75
        // picture.
        EXPECT_EQ(QSize(entry.info->width, entry.info->height), QSize(400, 300));
        EXPECT_EQ(entry.info->formatCode, ReadImageInfo(path)->formatCode);
        EXPECT_EQ(entry.keywordText, fixtures::ExifTool(path, "ImageDescription"));
    }
}

} // namespace
