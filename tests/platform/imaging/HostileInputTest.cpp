/*
 * Builds damaged, lying and oversized picture files byte by byte and checks that the imaging code
 * answers with an error or an empty value. The small helpers at the top assemble TIFF, PNG and
 * EXIF structures, and the table of cases combines them into files that one parameterized test
 * passes through the header, comment, thumbnail, load and in-place write functions. The tests
 * after it cover what a table of bytes cannot: sparse files of many gigabytes, and photos that are
 * cut short while they are being read or written. Throughout, a failed write must leave the photo
 * unchanged and no temporary file behind.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/codecs/JpegCodec.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/headers/OpenedPhoto.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"
#include "support/ImagingFixtures.h"

using namespace platform::imaging;

namespace {

// Low byte first, as in TIFF files marked II and in BMP and GIF. The first byte is made a
// QByteArray so that + appends; two plain chars would be added as numbers.
QByteArray le16(int v)
{
    return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF);
}
// The low half goes first: 0x7FFFFFF0 becomes F0 FF FF 7F.
QByteArray le32(quint32 v)
{
    return le16(int(v & 0xFFFF)) + le16(int(v >> 16));
}
// High byte first, the order of JPEG segment lengths and PNG fields; 17 becomes 00 11.
QByteArray be16(int v)
{
    return QByteArray(1, char((v >> 8) & 0xFF)) + char(v & 0xFF);
}
QByteArray be32(quint32 v)
{
    return be16(int(v >> 16)) + be16(int(v & 0xFFFF));
}

// One 12-byte TIFF directory entry. The value always takes four bytes; being little-endian, a
// 16-bit value such as 16 still lies in the first two (10 00 00 00), where a reader of type 3
// looks for it. For larger data the field is an offset from the start of the TIFF structure.
QByteArray entry(int tag, int type, quint32 count, quint32 value)
{
    return le16(tag) + le16(type) + le32(count) + le32(value);
}

// A valid 64 x 48 JPEG as bytes. It is read before the function returns, because the temporary
// folder and the file in it go with dir.
QByteArray smallJpeg()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.jpg");
    QString error;
    EncodeImageFile(fixtures::Picture(64, 48), path, format::Jfif411, 24, 20, false, &error);
    return fixtures::ReadAll(path);
}

// A JPEG whose APP1 carries the given TIFF structure as its EXIF.
QByteArray jpegWithExif(const QByteArray& tiff)
{
    const QByteArray jpeg = smallJpeg();
    // The size 6 is given because the text contains NUL bytes, at which a plain C string would
    // end.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The segment goes right behind the two-byte start marker. Its length counts its own two bytes
    // but not the marker: an 8-byte TIFF header makes a payload of 14 and a length of 16.
    return jpeg.left(2) + QByteArray("\xFF\xE1", 2) + be16(int(payload.size()) + 2) + payload + jpeg.mid(2);
}

// The offset counts from the first byte of this header, so 8 means that the directory follows
// directly.
QByteArray tiffHeader(quint32 ifd)
{
    return QByteArray("II*\0", 4) + le32(ifd);
}

// The length is passed apart from the data so that a case can claim more than it supplies. The
// checksum is written as 0, not computed.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data, quint32 length)
{
    return be32(length) + type + data + be32(0);
}

QByteArray pngWithChunk(const QByteArray& chunk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("s.png");
    QString error;
    EncodeImageFile(fixtures::Picture(16, 16), path, format::Png, 24, 6, false, &error);
    const QByteArray png = fixtures::ReadAll(path);
    // 33 is the 8-byte signature plus the 25 bytes of IHDR: length 4, type 4, data 13, checksum 4.
    return png.left(33) + chunk + png.mid(33); // after the signature and IHDR
}

struct HostileCase
{
    const char* name;
    const char* fileName;
    // A function rather than finished bytes, so the encoders and outside tools run inside the test
    // that needs them and not while the program's static data is set up.
    std::function<QByteArray()> bytes;
};

const HostileCase kCases[] = {
    {"ZeroBytes", "empty.jpg", [] { return QByteArray(); }},
    {"JpegCutInHalf", "half.jpg",
     [] {
         // The EXIF directory here is well formed but empty: no entries and no next directory.
         // What is wrong with the file is the cut.
         const QByteArray j = jpegWithExif(tiffHeader(8) + le16(0) + le32(0));
         return j.left(j.size() / 2);
     }},
    {"JpegHeaderOnly", "head.jpg", [] { return smallJpeg().left(40); }},
    {"JpegGarbageAfterStart", "garbage.jpg",
     [] {
         QByteArray b("\xFF\xD8\xFF", 3);
         // A fixed pattern instead of random bytes, so a failure repeats. The factor is odd, so
         // the 4096 bytes run through all 256 values 16 times.
         for (int i = 0; i < 4096; ++i)
             b += char((i * 7919) & 0xFF);
         return b;
     }},
    {"JpegClaimsHugeFrame", "huge.jpg",
     [] {
         // A frame header of 17 bytes (8 plus 3 for each of three components) claims 65535 x
         // 65535, about 4.29 billion pixels, and the end marker follows at once. The whole file is
         // 23 bytes long, so memory reserved on the header's word alone would be out of all
         // proportion.
         return QByteArray("\xFF\xD8\xFF\xC0", 4) + be16(17) + char(8) + be16(65535) + be16(65535) + char(3)
             + QByteArray("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9) + QByteArray("\xFF\xD9", 2);
     }},
    {"ExifIfdOffsetOutOfRange", "ifd.jpg", [] { return jpegWithExif(tiffHeader(0xFFFFFF00u)); }},
    {"ExifHugeEntryCount", "count.jpg",
     [] { return jpegWithExif(tiffHeader(8) + le16(0xFFFF) + QByteArray(60, '\x01')); }},
    {"ExifValueOffsetsOutOfRange", "values.jpg",
     [] {
         // The offsets are chosen to upset 32-bit sums. The first entry's offset plus count is
         // 0xFFFFFFEF, negative as a signed number; the second's, 0xFFFFFFF0 + 200, wraps round to
         // 184 and looks small. The third sends the reader to an EXIF directory far outside the
         // data.
         return jpegWithExif(tiffHeader(8) + le16(3) + entry(0x010E, 2, 0x7FFFFFFF, 0x7FFFFFF0)
                             + entry(0x010F, 2, 200, 0xFFFFFFF0u) + entry(0x8769, 4, 1, 0xFFFFFFF0u) + le32(0));
     }},
    {"ExifThumbnailOutOfRange", "thumb.jpg",
     [] {
         // The first directory is empty and names 14 as the next: 8 for the header, 2 for the
         // count, 4 for the link. The second one holds the thumbnail's offset and length, whose
         // sum, 0xFFFFFFE0, no longer fits a signed 32-bit number.
         return jpegWithExif(tiffHeader(8) + le16(0) + le32(14) + le16(2) + entry(0x0201, 4, 1, 0x7FFFFFF0)
                             + entry(0x0202, 4, 1, 0x7FFFFFF0) + le32(0));
     }},
    {"ExifIfdLoop", "loop.jpg",
     [] { return jpegWithExif(tiffHeader(8) + le16(1) + entry(0x8769, 4, 1, 8) + le32(8)); }},
    {"TiffHugeIfdCount", "count.tif", [] { return tiffHeader(8) + le16(0xFFFF) + QByteArray(120, '\x03'); }},
    {"TiffIfdLoop", "loop.tif",
     [] {
         // The directory at 8 names itself as the next one, so a reader that counts pages by
         // following the links must notice the repeat to come to an end. The strip offset and
         // length also point far outside the file.
         return tiffHeader(8) + le16(4) + entry(256, 3, 1, 16) + entry(257, 3, 1, 16) + entry(273, 4, 1, 0x7FFFFFF0)
             + entry(279, 4, 1, 0x7FFFFFF0) + le32(8);
     }},
    {"TiffHugeSize", "size.tif",
     [] {
         // Width and height are both 0xFFFFFFFF, which is -1 when taken as a signed 32-bit number.
         return tiffHeader(8) + le16(4) + entry(256, 4, 1, 0xFFFFFFFFu) + entry(257, 4, 1, 0xFFFFFFFFu)
             + entry(273, 4, 1, 8) + entry(279, 4, 1, 8) + le32(0);
     }},
    {"PngHugeChunkLength", "chunk.png", [] { return pngWithChunk(pngChunk("tEXt", "Title\0x", 0x7FFFFFF0)); }},
    {"PngCompressedTextBomb", "bomb.png",
     [] {
         // 32 MiB of one letter shrink to a small fraction of that. qCompress puts a four-byte
         // length of its own in front, and mid(4) drops it so that a plain zlib stream remains.
         const QByteArray zlib = qCompress(QByteArray(32 << 20, 'a'), 9).mid(4);
         // 13 bytes: the keyword's 11 letters, the NUL that ends it, and the compression method 0.
         const QByteArray data = QByteArray("Description\0\0", 13) + zlib;
         return pngWithChunk(pngChunk("zTXt", data, quint32(data.size())));
     }},
    {"PngClaimsHugeImage", "ihdr.png",
     [] {
         // 100000 x 100000 is 10 billion pixels, more than 32 bits can count, and no image data
         // follows the header.
         return QByteArray("\x89PNG\r\n\x1A\n", 8)
             + pngChunk("IHDR", be32(100000) + be32(100000) + QByteArray("\x08\x02\0\0\0", 5), 13);
     }},
    {"GifCutShort", "cut.gif",
     [] {
         QTemporaryDir dir;
         const QString p = dir.filePath("g.gif");
         QString e;
         EncodeImageFile(fixtures::Picture(40, 40), p, format::Gif, 8, 0, false, &e);
         const QByteArray g = fixtures::ReadAll(p);
         return g.left(g.size() / 2);
     }},
    {"GifColourTableBeyondEnd", "table.gif",
     [] { return QByteArray("GIF89a", 6) + le16(10) + le16(10) + QByteArray("\xF7\0\0", 3); }},
    {"BmpHugeSize", "huge.bmp",
     [] {
         // The offsets agree with each other: 14 + 40 bytes of headers make 54, and 16 bytes of
         // pixels make 70. Only the width and height, 2147483647 each, are impossible.
         return QByteArray("BM", 2) + le32(70) + le32(0) + le32(54) + le32(40) + le32(0x7FFFFFFF) + le32(0x7FFFFFFF)
             + le16(1) + le16(24) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0) + QByteArray(16, '\0');
     }},
    {"BmpHeightWithoutPositiveCounterpart", "lowest.bmp",
     [] {
         // 0x80000000 is -2147483648 as a signed height; turning it positive overflows 32 bits.
         return QByteArray("BM", 2) + le32(70) + le32(0) + le32(54) + le32(40) + le32(16) + le32(0x80000000u) + le16(1)
             + le16(24) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0) + QByteArray(16, '\0');
     }},
    {"DicomClaimsHugeImage", "big.dic",
     [] {
         // Starts from a real DICOM file and changes only the rows, columns and number of frames,
         // so a reader gets past the rest of the header and meets 65535 x 65535 pixels in 1000
         // frames.
         QTemporaryDir dir;
         const QString jpeg = dir.filePath("s.jpg"), dicom = dir.filePath("s.dic");
         QString e;
         EncodeImageFile(fixtures::Picture(16, 16), jpeg, format::Jfif, 24, 20, false, &e);
         fixtures::Run("img2dcm", {jpeg, dicom});
         fixtures::Run("dcmodify",
                       {"-nb", "-m", "(0028,0010)=65535", "-m", "(0028,0011)=65535", "-m", "(0028,0008)=1000", dicom});
         return fixtures::ReadAll(dicom);
     }},
    {"DicomGarbage", "scan.dic",
     [] {
         // The 128-byte preamble and the DICM mark are right, so the file is recognised as DICOM
         // before the data set turns out to be noise.
         QByteArray b(128, '\0');
         b += "DICM";
         for (int i = 0; i < 500; ++i)
             b += char(i * 31);
         return b;
     }},
};

class HostileInput : public ::testing::TestWithParam<HostileCase>
{
};

// Each reader gets the file; none may crash, hang or change the file unless it reports success.
TEST_P(HostileInput, GivesAnErrorOrAnEmptyValueNeverACrash)
{
    QTemporaryDir dir;
    const HostileCase& c = GetParam();
    const QString path = dir.filePath(QString::fromLatin1(c.fileName));
    const QByteArray bytes = c.bytes();
    fixtures::WriteAll(path, bytes);

    const auto info = ReadImageInfo(path);
    // A header may still be readable in a damaged file, so both outcomes are allowed, but a size
    // of zero or less must not be reported.
    if (info) {
        EXPECT_GT(info->width, 0);
        EXPECT_GT(info->height, 0);
    }
    // The texts are not compared: for these three calls it is enough that they return.
    ReadAllComments(path);
    ReadComment(path, 0, 3);
    ReadComment(path, 0, 22);
    const Thumbnail thumbnail = MakeThumbnail(path, {100, 100});
    // Picture and status must agree in both directions: no Loaded without pixels, and no pixels
    // with another status.
    EXPECT_EQ(thumbnail.status == ThumbnailStatus::Loaded, !thumbnail.image.isNull());
    Image image;
    const bool loaded = image.load(path);
    // A load either succeeds without a message or fails with one and holds no picture.
    EXPECT_EQ(loaded, image.lastError().isEmpty());
    EXPECT_EQ(loaded, !image.isNull());
    QString error;
    // Some of these files can still take a comment, so success is accepted; only a failure is held
    // to a message and unchanged bytes.
    if (!WriteCommentsInPlace(path, {{3, "Place=Test"}}, &error)) {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fixtures::ReadAll(path), bytes) << "a failed write must leave the file as it was";
    }
    // Hidden files are listed too, as a temporary file may have a name that starts with a dot. The
    // one file expected is the photo.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file may stay behind";
}

INSTANTIATE_TEST_SUITE_P(Files, HostileInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A valid picture followed by gigabytes of zeros (sparse: no room on the disk) is refused,
// before it is read, by the readers that take a file as one block; a picture with a tail
// within the limit still decodes.
TEST(LargeFiles, APictureFollowedByGigabytesIsRefusedUnread)
{
    QTemporaryDir dir;
    for (const auto& [name, code] : {std::pair{"padded.jpg", format::Jfif}, std::pair{"padded.png", format::Png}}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        QString error;
        ASSERT_TRUE(EncodeImageFile(fixtures::Picture(64, 48), path, code, 24, 20, false, &error));
        // Grows the file to 64 MiB. The added part is a hole that reads as zeros.
        ASSERT_TRUE(QFile(path).resize(qint64(64) << 20));
        const auto within = DecodeImageFile(path, 0, &error);
        ASSERT_TRUE(within) << error.toStdString();
        EXPECT_EQ(within->image.size(), QSize(64, 48));

        // The qint64 is needed before the shift: 20 << 30 is 21474836480, too large for an int.
        const qint64 huge = qint64(20) << 30;
        // Guards the test itself: were the limit raised above this size, the refusals below would
        // prove nothing.
        ASSERT_GT(huge, kMaxImageFileBytes);
        ASSERT_TRUE(QFile(path).resize(huge));
        EXPECT_FALSE(DecodeImageFile(path, 0, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
        Image image;
        EXPECT_FALSE(image.load(path));
        EXPECT_TRUE(image.lastError().startsWith(path + QStringLiteral(": the file is too large")))
            << image.lastError().toStdString();
    }
    // Writing texts in place rewrites a PNG in memory: refused as well, the file left as it was.
    const QString png = dir.filePath(QStringLiteral("padded.png"));
    QString error;
    EXPECT_FALSE(WriteCommentsInPlace(png, {{3, "Place=Test"}}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
    EXPECT_EQ(QFileInfo(png).size(), qint64(20) << 30);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file stays behind";
}

// Another program rewrites a photo in place (cuts it short, then writes it again) while it
// is being read: the read meets zeros where the file was cut and the decode fails or shows
// damage, instead of the program ending on a bus error.
TEST(HostileFiles, APhotoCutShortWhileItIsReadEndsInAFailureNotABusError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rewritten.jpg");
    ASSERT_TRUE(fixtures::Picture(2000, 1500).save(path, "JPEG", 95));
    OpenedPhoto photo(path);
    ASSERT_TRUE(photo.info().has_value());
    const qsizetype whole = photo.bytes().size();
    // Makes sure that the last byte lies far behind the cut at 4096, on a memory page the
    // shortened file no longer has.
    ASSERT_GT(whole, 64 * 1024);
    ASSERT_TRUE(QFile::resize(path, 4096));
    // Touches the lost part directly, before a decoder is involved.
    EXPECT_EQ(photo.bytes().at(whole - 1), '\0');
    QString error, damage;
    const QImage decoded = DecodeJpeg(photo.wholeBytes(), {}, &error, kMaxImagePixels, &damage);
    EXPECT_TRUE(decoded.isNull() || !damage.isEmpty()) << "a cut photo decoded as whole";
}

// Another program rewrites a photo in place (cuts it short, then writes it again) again and
// again while keyword writes run on it. A keyword write reads the file into memory (a JPEG's
// head; a TIFF whole, which exiv2 would otherwise map) and replaces it through a temporary
// file and a rename, never through a mapping of the photo: each write stores its text or
// fails, and the program never ends on a bus error. Once the other program stops, a write
// stores the text and leaves the image data as they were.
TEST(HostileFiles, KeywordWritesOnAPhotoCutAgainAndAgainFailOrWriteButNeverEndTheProgram)
{
    QTemporaryDir dir;
    for (const auto& [code, name] : {std::pair{format::Jfif, "rewritten.jpg"}, {format::Tiff, "rewritten.tif"}}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        Image image;
        image.setPixels(fixtures::Picture(800, 600), 24);
        ASSERT_TRUE(image.save(path, code, 24, 10)) << image.lastError().toStdString();
        const QByteArray whole = fixtures::ReadAll(path);
        // Atomic because this thread sets it while the other one reads it.
        std::atomic<bool> stop = false;
        std::thread cutter([&] {
            while (!stop) {
                QFile file(path);
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    file.write(whole.left(whole.size() / 3));
                    // Pushes the first third out to the file, so that the keyword writes can meet
                    // it in its cut state.
                    file.flush();
                    file.write(whole.mid(whole.size() / 3));
                }
            }
        });
        int written = 0;
        // No ASSERT may stand between the thread's start and its join: returning with the thread
        // still running would end the program.
        for (int i = 0; i < 60; ++i) {
            QString error;
            // Adds 1 for a stored text and 0 for a failure. The total depends on timing, so it is
            // recorded below but not checked.
            written += WriteCommentsInPlace(path, {{kDescriptionSlot, QStringLiteral("Place=Cut %1").arg(i)}}, &error);
        }
        stop = true;
        // The join comes before the photo is restored; otherwise a last round of the other thread
        // could cut it again.
        cutter.join();
        fixtures::WriteAll(path, whole);
        QString error;
        ASSERT_TRUE(WriteCommentsInPlace(path, {{kDescriptionSlot, QStringLiteral("Place=Whole")}}, &error))
            << error.toStdString();
        EXPECT_EQ(fixtures::ExifTool(path, QStringLiteral("ImageDescription")), QStringLiteral("Place=Whole"));
        // Both sides are converted to one pixel format, so the comparison is about colours and not
        // about how each was stored.
        EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32),
                  QImage::fromData(whole).convertToFormat(QImage::Format_RGB32));
        // Equal pixels could also come from a new encoding; equal scan bytes show that the JPEG
        // data were copied as they were.
        if (code == format::Jfif)
            EXPECT_EQ(fixtures::JpegScanData(fixtures::ReadAll(path)), fixtures::JpegScanData(whole));
        ::testing::Test::RecordProperty(std::string(name) + " stored while cut", written);
    }
}

} // namespace
