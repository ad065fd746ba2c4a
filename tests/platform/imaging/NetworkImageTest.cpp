// Pictures as they come from the network: decoded within the pixel limit and the chunk
// budget, and refused from their headers before any decoder allocates for them.
#include <QBuffer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/codecs/NetworkImage.h"
#include "support/ImagingFixtures.h"
#include "tests/support/BombFixtures.h"

using namespace platform::imaging;

namespace {

// Encodes in memory with Qt's own writers; format is the name Qt knows the writer by.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray png(int width, int height)
{
    return encoded(fixtures::Picture(width, height), "PNG");
}

// A 16 x 16 PNG with one more chunk just after its header.
QByteArray pngWith(const QByteArray& chunk)
{
    // The cut at 33 falls after the 8-byte signature and the 25-byte header chunk: 4 for the
    // length, 4 for the type, 13 of data and 4 for the checksum.
    const QByteArray plain = png(16, 16);
    return plain.left(33) + chunk + plain.mid(33);
}

// Goes through a file because Qt has no GIF writer of its own and EncodeImageFile writes to a
// path.
QByteArray gif(int width, int height)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("g.gif");
    QString error;
    EncodeImageFile(fixtures::Picture(width, height), path, format::Gif, 8, 0, false, &error);
    return fixtures::ReadAll(path);
}

// Most significant byte first, as JPEG stores its sizes: 30000 is 0x7530 and gives 0x75, 0x30.
QByteArray be16(int v)
{
    return QByteArray(1, char((v >> 8) & 0xFF)) + char(v & 0xFF);
}

// A case expects either a size or a refusal. A default QSize is invalid, so writing {} for decoded
// selects the refusal, and refusal must then be set.
struct NetworkCase
{
    const char* name;
    std::function<QByteArray()> bytes;
    QSize decoded;       // valid: the picture comes out at this size
    const char* refusal; // otherwise: part of the message
    qint64 maxPixels = kMaxImagePixels;
};

// The bytes are functions, so each input is built when its test runs and not while the table is
// initialised.
const NetworkCase kCases[] = {
    {"Png", [] { return png(30, 20); }, {30, 20}, nullptr},
    {"Jpeg", [] { return encoded(fixtures::Picture(64, 48), "JPG"); }, {64, 48}, nullptr},
    {"Gif", [] { return gif(40, 30); }, {40, 30}, nullptr},
    {"PngWithText", [] { return pngWith(fixtures::PngChunk("tEXt", QByteArray("Title\0Map", 9))); }, {16, 16}, nullptr},
    // 32 MB of text in 32 KB: never inflated, since nothing shows a network picture's text.
    {"PngCompressedTextBomb",
     [] {
         // qCompress puts a 4-byte size before the zlib stream; mid(4) drops it, since PNG wants
         // the bare stream. The 9 bytes in front are the keyword, its terminating zero and the
         // compression method.
         return pngWith(
             fixtures::PngChunk("zTXt", QByteArray("Comment\0\0", 9) + qCompress(QByteArray(32 << 20, 'a'), 9).mid(4)));
     },
     {16, 16},
     nullptr},
    {"TextChunkClaims1_7GB", [] { return fixtures::PngWithHugeTextChunk("tEXt"); }, {}, "claims 1700000000 bytes"},
    {"CompressedTextChunkClaims1_7GB",
     [] { return fixtures::PngWithHugeTextChunk("zTXt"); },
     {},
     "claims 1700000000 bytes"},
    {"InternationalTextChunkClaims1_7GB",
     [] { return fixtures::PngWithHugeTextChunk("iTXt"); },
     {},
     "claims 1700000000 bytes"},
    {"PngSideChunksPastTheBudget",
     [] { return pngWith(fixtures::PngChunk("prVt", QByteArray(1 << 20, 'p'))); },
     {},
     "pass 1048576 bytes"},
    {"PngCutShort", [] { return png(64, 64).left(200); }, {}, "PNG"},
    {"PngWithoutItsEnd", [] { return png(16, 16).chopped(12); }, {}, "stops before its end chunk"},
    {"PngClaimsHugeImage",
     [] {
         const QByteArray ihdr = QByteArray::fromHex("000186a0000186a00802000000"); // 100000 x 100000 RGB
         // The image data holds only 64 bytes once inflated, so the refusal has to come from the
         // size the header claims.
         return QByteArray("\x89PNG\r\n\x1A\n", 8) + fixtures::PngChunk("IHDR", ihdr)
             + fixtures::PngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + fixtures::PngChunk("IEND", {});
     },
     {},
     "100000 x 100000"},
    {"PngPastTheCallersLimit", [] { return png(64, 64); }, {}, "64 x 64", 1000},
    {"JpegClaimsHugeFrame",
     [] {
         QByteArray jpeg = encoded(fixtures::Picture(16, 16), "JPG");
         const qsizetype frame = jpeg.indexOf("\xFF\xC0");
         // Height and width start 5 bytes into the frame segment, after the marker (2), the length
         // (2) and the sample precision (1).
         return jpeg.replace(frame + 5, 4, be16(30000) + be16(30000));
     },
     {},
     "30000 x 30000"},
    {"GifClaimsHugeScreen",
     [] {
         const QByteArray small = gif(8, 8);
         // The screen width and height are the 4 bytes after the 6-byte signature. All ones read
         // as 65535 in either byte order.
         return small.left(6) + QByteArray("\xFF\xFF\xFF\xFF", 4) + small.mid(10);
     },
     {},
     "65535 x 65535"},
    {"GifCutInItsHeader", [] { return gif(8, 8).left(9); }, {}, "ends after 9 bytes"},
    {"Bmp", [] { return encoded(fixtures::Picture(8, 8), "BMP"); }, {}, "not a PNG, JPEG or GIF"},
    {"Empty", [] { return QByteArray(); }, {}, "not a PNG, JPEG or GIF"},
};

class NetworkImages : public testing::TestWithParam<NetworkCase>
{
};

// A refusal must give a null image and also the expected reason, so an input turned away for some
// other fault does not pass.
TEST_P(NetworkImages, DecodeWithinTheBoundsOrAreRefusedFromTheirHeaders)
{
    const NetworkCase& c = GetParam();
    QString error;
    const QImage image = DecodeNetworkImage(c.bytes(), &error, c.maxPixels);
    if (c.decoded.isValid()) {
        EXPECT_EQ(image.size(), c.decoded) << error.toStdString();
    } else {
        EXPECT_TRUE(image.isNull());
        EXPECT_TRUE(error.contains(QLatin1String(c.refusal))) << error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, NetworkImages, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps the huge-claim cases honest: the reply itself stays under 400 bytes while its chunk claims
// 1700000000.
TEST(NetworkImages, TheFixtureIsTheSmallReplyThatClaimsGigabytes)
{
    EXPECT_LT(fixtures::PngWithHugeTextChunk("zTXt").size(), 400);
}

TEST(NetworkImages, KeepThePixelsOfAPngWhoseTextIsLeftOut)
{
    // Both sides are brought to RGB32 because QImage's comparison also depends on the format.
    const QImage picture = fixtures::Picture(16, 16).convertToFormat(QImage::Format_RGB32);
    const QByteArray plain = encoded(picture, "PNG");
    const QByteArray withText
        = plain.left(33) + fixtures::PngChunk("tEXt", QByteArray("Title\0Map", 9)) + plain.mid(33);
    EXPECT_EQ(DecodeNetworkImage(withText).convertToFormat(QImage::Format_RGB32), picture);
}

} // namespace
