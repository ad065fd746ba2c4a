/*
 * Checks how the head of a JPEG, from its first byte through the first scan marker, is found, and
 * that writing a comment in place leaves the rest of the file alone. The head cases are assembled
 * byte by byte from small segments and read through a QBuffer. The write test grows a real JPEG
 * until its scan lies far into the file, adds tags with ExifTool, writes one comment, and compares
 * tags, tail and folder with what was there before.
 */
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/headers/JpegHeadBytes.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "support/ImagingFixtures.h"
#include "support/TagOracle.h"

using namespace platform::imaging;

namespace {

// The two length bytes are big-endian and count themselves but not the marker, so a segment takes
// payload + 4 bytes. A payload of 65533 is the largest possible, since it makes the length 65535.
QByteArray Segment(uchar marker, int payload, char fill = 'x')
{
    const int length = payload + 2;
    return QByteArray("\xFF", 1) + char(marker) + char(length >> 8) + char(length & 0xFF) + QByteArray(payload, fill);
}

const QByteArray kSoi("\xFF\xD8", 2);
const QByteArray kSos("\xFF\xDA", 2);
// Begins with the length field of the scan header, because kSos holds the marker alone. The
// explicit size is needed as the bytes contain zeros.
const QByteArray kScan = QByteArray("\x00\x08\x01\x01\x00\x00\x3F\x00\x12\x34\xFF\xD9", 12);

QByteArray HeadOf(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return ReadJpegHead(buffer);
}

struct HeadCase
{
    const char* name;
    QByteArray bytes;
    qsizetype headSize; ///< -1: no head
};

class JpegHeads : public testing::TestWithParam<HeadCase>
{
};

TEST_P(JpegHeads, EndAtTheFirstScanMarker)
{
    const HeadCase& c = GetParam();
    const QByteArray head = HeadOf(c.bytes);
    if (c.headSize < 0) {
        EXPECT_TRUE(head.isEmpty());
        return;
    }
    EXPECT_EQ(head.size(), c.headSize);
    EXPECT_EQ(head, c.bytes.left(c.headSize));
    EXPECT_TRUE(head.endsWith(kSos));
}

const QByteArray kApp0 = Segment(0xE0, 14);
const QByteArray kBig = Segment(0xEF, 65533); // three of them pass the first read step

// Head sizes count everything up to and including the two bytes of the scan marker: "plain" is 2 +
// 18 + 2 = 22. Fill bytes before a marker belong to the head, and the marker 0xFF01 has no length
// field to skip. Damaged input gives an empty head, not a partial one. The case names become test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bytes, JpegHeads,
    testing::Values(
        HeadCase{"plain", kSoi + kApp0 + kSos + kScan, 2 + kApp0.size() + 2},
        HeadCase{"fill_bytes", kSoi + kApp0 + QByteArray("\xFF\xFF", 2) + kSos + kScan, 2 + kApp0.size() + 4},
        HeadCase{"standalone_marker", kSoi + QByteArray("\xFF\x01", 2) + kApp0 + kSos + kScan,
                 2 + 2 + kApp0.size() + 2},
        HeadCase{"scan_marker_in_a_segment", kSoi + Segment(0xE1, 4, '\xDA') + kSos + kScan, 2 + 8 + 2},
        HeadCase{"beyond_the_first_read", kSoi + kBig + kBig + kBig + kSos + kScan, 2 + 3 * kBig.size() + 2},
        HeadCase{"not_a_jpeg", QByteArray("\x89PNG\r\n\x1A\n", 8) + kScan, -1},
        HeadCase{"ends_before_a_scan", kSoi + kApp0 + QByteArray("\xFF\xD9", 2), -1},
        HeadCase{"length_below_two", kSoi + QByteArray("\xFF\xE1\x00\x01", 4) + kSos + kScan, -1},
        HeadCase{"segment_cut_short", kSoi + kApp0.left(9), -1},
        HeadCase{"garbage_between_segments", kSoi + kApp0 + "junk" + kSos + kScan, -1},
        HeadCase{"empty", QByteArray(), -1}),
    [](const testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

// The part of a JPEG file after its head: what a metadata-only write must keep byte for byte.
QByteArray TailOf(const QByteArray& jpeg)
{
    // With no head found, mid(0) returns the whole file, so a comparison of tails then covers
    // every byte.
    return jpeg.mid(HeadOf(jpeg).size());
}

TEST(JpegHeadWrite, KeepsEverySegmentTheScansAndWhatFollowsTheImage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large-head.jpg"));
    QString error;
    ASSERT_TRUE(EncodeImageFile(fixtures::Picture(64, 48), path, format::Jfif411, 24, 20, false, &error));
    // Three large application segments put the scan past the first read, and bytes after
    // the end-of-image marker stand for what some cameras append.
    QByteArray original = fixtures::ReadAll(path);
    original.insert(2, kBig + Segment(0xEE, 65533, 'y') + kBig);
    original.append("trailing bytes after the image");
    fixtures::WriteAll(path, original);

    fixtures::ExifToolWrite(path, {"-Artist=Ann", "-Make=Maker", "-GPSLatitude=10.5", "-XMP:Title=Sea"});
    // Read again because ExifTool has just rewritten the file; the comparison must start from this
    // state.
    original = fixtures::ReadAll(path);
    const QStringList tagsBefore = testkit::TagsBesides(path, {QStringLiteral("*ImageDescription*")});
    // Guards the comparison below against passing on two nearly empty lists.
    ASSERT_GT(tagsBefore.size(), 10);

    ASSERT_TRUE(WriteCommentsInPlace(path, {{3, "City=Pittsburgh\r\n"}}, &error)) << error.toStdString();
    EXPECT_EQ(testkit::TagsBesides(path, {QStringLiteral("*ImageDescription*")}).join(u'\n').toStdString(),
              tagsBefore.join(u'\n').toStdString());
    const QByteArray written = fixtures::ReadAll(path);
    EXPECT_EQ(TailOf(written), TailOf(original));
    EXPECT_TRUE(written.endsWith("trailing bytes after the image"));
    EXPECT_TRUE(written.contains(Segment(0xEE, 65533, 'y')));
    EXPECT_EQ(fixtures::ExifTool(path, "ImageDescription"), "City=Pittsburgh");
    EXPECT_EQ(ReadComment(path, 0, 3), "City=Pittsburgh\r\n");
    // Hidden files count too, so a temporary file left behind would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
