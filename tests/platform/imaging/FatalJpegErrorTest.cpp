// A JPEG whose decode warns and then stops on a fatal error in the same call never comes
// out as a picture: its rows were never written, and memory never written must not be
// shown, cached or handed on as a photo. The allocator fills new memory with a pattern of
// our choice (glibc's perturb option) so that such memory would show.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <malloc.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/codecs/DecodeBuffers.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/thumbnails/ThumbnailCache.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"
#include "support/ImagingFixtures.h"

using namespace platform::imaging;

namespace {

/// A baseline 64 x 48 JPEG whose scan names Huffman table 2 for its first component, which
/// no segment defines, and ends its band at coefficient 62: libjpeg warns about the band,
/// then stops on the table.
QString writeUndefinedTableJpeg(const QString& path)
{
    QString error;
    EXPECT_TRUE(EncodeImageFile(fixtures::Picture(64, 48), path, format::Jfif, 24, 10, false, &error))
        << error.toStdString();
    QByteArray bytes = fixtures::ReadAll(path);
    const qsizetype scan = bytes.indexOf(QByteArray("\xFF\xDA", 2));
    EXPECT_GT(scan, 0);
    const int components = uchar(bytes[scan + 4]);
    bytes[scan + 6] = char(0x22);                    // the first component's DC and AC tables
    bytes[scan + 5 + 2 * components + 1] = char(62); // the end of the spectral band
    fixtures::WriteAll(path, bytes);
    return path;
}

/// New memory is filled with fill until the object goes.
struct PerturbedMemory
{
    explicit PerturbedMemory(int fill) { mallopt(M_PERTURB, fill); }
    ~PerturbedMemory() { mallopt(M_PERTURB, 0); }
};

class FatalJpegError : public ::testing::TestWithParam<int>
{
};

TEST_P(FatalJpegError, NoThumbnailIsShownOrCached)
{
    const PerturbedMemory perturbed(GetParam());
    QTemporaryDir dir;
    const QString bad = writeUndefinedTableJpeg(dir.filePath(QStringLiteral("bad.jpg")));
    const ThumbnailCache cache(dir.filePath(QStringLiteral("cache")));
    for (const QSize cell : {QSize(100, 100), QSize(200, 200)}) { // the normal and the large cache
        const Thumbnail thumbnail = MakeListingThumbnail(bad, cell, &cache, ListingReads::ThumbnailOnly, {});
        EXPECT_EQ(thumbnail.status, ThumbnailStatus::Corrupt) << cell.width();
        EXPECT_TRUE(thumbnail.image.isNull());
        EXPECT_FALSE(QFileInfo::exists(cache.entryPath(bad, ThumbnailCache::sizeFor(cell))));
    }
}

TEST_P(FatalJpegError, ARunOfDecodesNeverHandsOnThePreviousPhoto)
{
    const PerturbedMemory perturbed(GetParam());
    QTemporaryDir dir;
    const QString bad = writeUndefinedTableJpeg(dir.filePath(QStringLiteral("bad.jpg")));
    const QString good = dir.filePath(QStringLiteral("good.jpg"));
    ASSERT_TRUE(EncodeImageFile(fixtures::Picture(64, 48), good, format::Jfif, 24, 10, false, nullptr));
    DecodeBuffers buffers(2);
    for (const Image::Damaged damaged : {Image::Damaged::Refuse, Image::Damaged::Keep}) {
        Image before, image;
        ASSERT_TRUE(before.loadAtLeast(good, {}, damaged, &buffers));
        before.clear(); // its memory goes back for the next decode
        EXPECT_FALSE(image.loadAtLeast(bad, {}, damaged, &buffers));
        EXPECT_TRUE(image.isNull());
        EXPECT_TRUE(image.lastError().contains(QLatin1String("Huffman table"))) << image.lastError().toStdString();
        EXPECT_FALSE(image.lastError().contains(QLatin1String("only part of its picture")))
            << "a decode that stopped is no damaged picture";
    }
    QString error;
    EXPECT_FALSE(DecodeImageFile(bad, 0, &error).has_value());
}

INSTANTIATE_TEST_SUITE_P(Fills, FatalJpegError, ::testing::Values(0x5A, 0xC3));

} // namespace
