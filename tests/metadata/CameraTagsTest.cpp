/*
 * Checks the camera tag decoder by filling numbered slots and comparing the labelled lines that
 * come back. Each SlotCase names a slot, the value to store, the label of the line to look at and
 * the text expected there; the fixture hands it to expectOwnSlotOnly together with
 * DecodeCameraTags. One table holds values with a known rendering, the other holds absent,
 * malformed and out-of-range ones. The plain tests then cover what the tables do not: list labels
 * by position, the joined panel text and a source with nothing behind it.
 */
#include <gtest/gtest.h>

#include "SlotTable.h"
#include "metadata/tags/TagDecoders.h"

using namespace metadata;

namespace {

// Holds no state of its own. It exists so that both tables below can attach to the same TEST_P
// body, which means a new case needs only a new SlotCase entry in the table that fits it.
class CameraValueTable : public testing::TestWithParam<SlotCase>
{
};

// Each entry decodes its own slot and nothing else: every other line stays empty.
TEST_P(CameraValueTable, DecodesItsOwnSlotOnly)
{
    // The decoder is passed as a function, so the shared check can run it on a source built from
    // the entry. 31 is the number of lines that the tests further down also assert, and it has to
    // change here and there together when a line is added or removed.
    expectOwnSlotOnly(GetParam(), DecodeCameraTags, 31);
}

// The explicit length keeps exactly the four characters and leaves out the literal's terminating
// zero. The byte literals below that contain \x00 need their length for a stronger reason: without
// it QByteArray would stop at the first zero byte.
const QByteArray k0220("0220", 4);

// Rationals come as numerator and denominator: 5906891/1000000 is 5.906891 and shows as 5.91.
// Exposure 1/60 keeps its parts, while 10/600, 5/10, 300/10 and 4/1 show both parts divided by
// ten, giving 1/60, 0.5/1, 30/1 and 0.4/0.1. Byte values are read low byte first: d2 04 is 0x04d2,
// or 1234, and 10 27 00 00 over 3 is 10000/3, or 3333.33. The CFA size is accepted in both byte
// orders. Unlisted codes differ by tag: flash 7 and sensor 6 stay empty, while light 10 and
// program 2 read Other.
INSTANTIATE_TEST_SUITE_P(
    Values, CameraValueTable,
    testing::Values(
        SlotCase{"exif version", 21, bytes(k0220), "EXIF Version: ", "2.20"},
        SlotCase{"exif version 0210", 21, bytes("0210"), "EXIF Version: ", "2.10"},
        SlotCase{"version not starting with 0", 21, bytes("1234"), "EXIF Version: ", "12.34"},
        SlotCase{"flashpix version", 158, bytes("0100"), "Supported FlashPix Version: ", "1.00"},
        SlotCase{"flash yes", 32, integer(1), "Flash Taken: ", "Yes"},
        SlotCase{"flash no", 32, integer(0), "Flash Taken: ", "No"},
        SlotCase{"flash 7 is not in the table", 32, integer(7), "Flash Taken: ", ""},
        SlotCase{"brightness", 26, numbers({-123, 100}), "Brightness: ", "-1.23"},
        SlotCase{"f stop", 35, numbers({28, 10}), "F stop: ", "f/2.8"},
        SlotCase{"focus distance", 29, numbers({3, 2}), "Focus Distance: ", "1.5000 Meters"},
        SlotCase{"aperture", 25, numbers({297, 100}), "Aperture: ", "2.97"},
        SlotCase{"shutter speed", 24, numbers({5906891, 1000000}), "Shutter Speed (APEX): ", "5.91"},
        SlotCase{"exposure 10/600", 34, numbers({10, 600}), "Exposure Time: ", "1/60 Second"},
        SlotCase{"exposure 1/60", 34, numbers({1, 60}), "Exposure Time: ", "1/60 Second"},
        SlotCase{"exposure 1/250", 34, numbers({1, 250}), "Exposure Time: ", "1/250 Second"},
        SlotCase{"exposure 5/10", 34, numbers({5, 10}), "Exposure Time: ", "0.5/1 Second"},
        SlotCase{"exposure 300/10", 34, numbers({300, 10}), "Exposure Time: ", "30/1 Second"},
        SlotCase{"exposure 4/1", 34, numbers({4, 1}), "Exposure Time: ", "0.4/0.1 Second"},
        SlotCase{"metering spot", 30, integer(3), "Metering Mode: ", "Spot"},
        SlotCase{"metering 255", 30, integer(255), "Metering Mode: ", "Other"},
        SlotCase{"light D65", 31, integer(21), "Light Source: ", "D65"},
        SlotCase{"light C", 31, integer(19), "Light Source: ", "Standard light source C"},
        SlotCase{"light 10", 31, integer(10), "Light Source: ", "Other"},
        SlotCase{"light 2", 31, integer(2), "Light Source: ", "Florescence light"},
        SlotCase{"program 3", 160, integer(3), "Exposure Program: ", "Aperture priority"},
        SlotCase{"program 2", 160, integer(2), "Exposure Program: ", "Other"},
        SlotCase{"original date", 22, text("2004:03:05 14:07:09"), "Origional Date: ", "2004:03:05 14:07:09"},
        SlotCase{"digitized kept as stored", 23, text(" 2004:03:05 "), "Date Digitized: ", " 2004:03:05 "},
        SlotCase{"sound file", 164, text("SND00001.WAV"), "Related Sound File: ", "SND00001.WAV"},
        SlotCase{"flash energy", 165, numbers({15, 2}), "Flash Energy: ", "7.50"},
        SlotCase{"focal length", 33, numbers({580, 100}), "Focal Length: ", "5.80 mm"},
        SlotCase{"exposure bias", 27, numbers({-2, 3}), "Exposure Bias (APEX): ", "-0.7"},
        SlotCase{"spectral sensitivity", 161, text("ASTM"), "Spectral Sensitivity: ", "ASTM"},
        SlotCase{"iso 100", 162, integer(100), "ISO Rating: ", "100"},
        SlotCase{"iso 0", 162, integer(0), "ISO Rating: ", ""},
        SlotCase{"subject location as numbers", 169, bytes(QByteArray("\xd2\x04\x37\x02", 4)),
                 "Subject Location: ", "X Column Number = 1234  Y Row Number = 567"},
        SlotCase{"exposure index", 170, bytes(QByteArray("\x90\x01\x00\x00\x01\x00\x00\x00", 8)),
                 "Exposure Index: ", "400.00"},
        SlotCase{"focal plane x", 167, numbers({3000, 1}), "Focal Plane X Resolution: ", "3000.00"},
        SlotCase{"focal plane y", 168, bytes(QByteArray("\x10\x27\x00\x00\x03\x00\x00\x00", 8)),
                 "Focal Plane Y Resolution: ", "3333.33"},
        SlotCase{"image source 3", 172, bytes(QByteArray("\x03", 1)), "Image Source: ", "DSC (Digital Still Camera)"},
        SlotCase{"image source 1", 172, bytes(QByteArray("\x01", 1)), "Image Source: ", "Other"},
        SlotCase{"scene type", 173, bytes(QByteArray("\x01", 1)), "Scene Type: ", "1"},
        SlotCase{"sensor 2", 171, integer(2), "Image Sensor Type: ", "One-Chip Color Area Sensor"},
        SlotCase{"sensor 6", 171, integer(6), "Image Sensor Type: ", ""},
        SlotCase{"cfa little-endian", 174, bytes(QByteArray("\x02\x00\x02\x00\x00\x01\x01\x02", 8)),
                 "CFA Pattern: ", "2 X 2"},
        SlotCase{"cfa big-endian", 174, bytes(QByteArray("\x00\x02\x00\x03\x00\x01\x01\x02\x00\x01", 10)),
                 "CFA Pattern: ", "2 X 3"},
        SlotCase{"oecf", 163, bytes(QByteArray("\x04\x00\x01\x00", 4)), "Optoelectric Coefficient: ", "4 X 1"},
        SlotCase{"spatial frequency", 166, bytes(QByteArray("\x03\x00\x02\x00", 4)),
                 "Spatial Frequency Response: ", "3 X 2"},
        SlotCase{"colour space", 159, integer(1), "Color Space: ", "1"}));

// Absent, empty and undecodable slots: an empty value, the line still there.
INSTANTIATE_TEST_SUITE_P(
    AbsentEmptyUndecodable, CameraValueTable,
    testing::Values(SlotCase{"absent version", 21, {}, "EXIF Version: ", ""},
                    SlotCase{"short version", 21, bytes("02"), "EXIF Version: ", ""},
                    SlotCase{"version as a number", 21, integer(220), "EXIF Version: ", ""},
                    SlotCase{"flash as text", 32, text("1"), "Flash Taken: ", ""},
                    SlotCase{"flash beyond 16 bits", 32, integer(65537), "Flash Taken: ", ""},
                    SlotCase{"focus distance 1/0", 29, numbers({1, 0}), "Focus Distance: ", ""},
                    SlotCase{"f stop 0/0", 35, numbers({0, 0}), "F stop: ", ""},
                    SlotCase{"f stop one number only", 35, numbers({28}), "F stop: ", ""},
                    SlotCase{"f stop empty numbers", 35, numbers({}), "F stop: ", ""},
                    SlotCase{"f stop as text", 35, text("2.8"), "F stop: ", ""},
                    SlotCase{"exposure denominator above 32767", 34, numbers({1, 40000}), "Exposure Time: ", ""},
                    SlotCase{"exposure 1/0", 34, numbers({1, 0}), "Exposure Time: ", ""},
                    SlotCase{"metering as bytes", 30, bytes("\x03"), "Metering Mode: ", ""},
                    SlotCase{"light absent", 31, {}, "Light Source: ", ""},
                    SlotCase{"program absent", 160, {}, "Exposure Program: ", ""},
                    SlotCase{"date as a number", 22, integer(2004), "Origional Date: ", ""},
                    SlotCase{"empty date", 22, text(""), "Origional Date: ", ""},
                    SlotCase{"iso beyond 16 bits", 162, integer(51200), "ISO Rating: ", ""},
                    SlotCase{"subject location too short", 169, bytes("\x01\x02"), "Subject Location: ", ""},
                    SlotCase{"exposure index too short", 170, bytes("\x01\x02\x03"), "Exposure Index: ", ""},
                    SlotCase{"focal plane x over 0", 167, numbers({3000, 0}), "Focal Plane X Resolution: ", ""},
                    SlotCase{"image source absent", 172, {}, "Image Source: ", ""},
                    SlotCase{"image source empty", 172, bytes(QByteArray()), "Image Source: ", ""},
                    SlotCase{"scene type as text", 173, text("x"), "Scene Type: ", ""},
                    SlotCase{"cfa too short", 174, bytes("\x02\x00"), "CFA Pattern: ", ""},
                    SlotCase{"colour space 65535 does not fit", 159, integer(65535), "Color Space: ", ""}));

// The list label is a separate string from the text label and cannot be derived by cutting off the
// colon: entry 26 ends in a blank as a list label, but in a colon and a blank as a text label.
// Comparing whole strings makes a lost blank fail the test.
TEST(CameraTags, ListLabelsKeepTheirTrailingBlanksAndSpellings)
{
    // An empty table is enough here, because the decoder returns its lines with labels even when
    // no slot holds a value.
    const QVector<TagLine> lines = DecodeCameraTags(slotTable({}));
    // This has to be a fatal check: the at() calls below go up to index 30, and reading past the
    // end of the vector is not allowed.
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines.at(0).listLabel, "EXIF Version");
    EXPECT_EQ(lines.at(11).listLabel, "Origional Date");
    // Index 26 is checked for both labels, so the pair shows the difference within one line.
    EXPECT_EQ(lines.at(26).listLabel, "Image Sensor Type ");
    EXPECT_EQ(lines.at(26).textLabel, "Image Sensor Type: ");
    EXPECT_EQ(lines.at(29).listLabel, "Optoelectric Coefficient ");
    EXPECT_EQ(lines.at(30).listLabel, "Color Space");
}

// Follows the decoded lines through TagPanelText. With no values at all, the text consists of the
// header and the bare labels, each ended by CR LF.
TEST(CameraTags, PanelTextOfAnImageWithoutCameraTags)
{
    // The header is handed over separately from the lines, so the same joining function serves the
    // other tag groups with their own headings.
    const QString t = TagPanelText(kCameraExifHeader, DecodeCameraTags(slotTable({})));
    // QString::split keeps empty parts by default. That is why the closing CR LF yields one more,
    // empty, entry that the count has to include.
    const QStringList lines = t.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 33); // header, 31 lines, and the empty rest after the last CR LF
    EXPECT_EQ(lines.first(), "------------- Camera Exif Information -----------------");
    EXPECT_EQ(lines.at(1), "EXIF Version: ");
    EXPECT_EQ(lines.at(31), "Color Space: ");
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n")));
}

// Differs from the tests above in the source itself: they pass a source built over an empty table,
// this one passes a default SlotSource. The decoder must cope with it and still return the full
// set of lines.
TEST(CameraTags, NoSourceAtAllGivesEveryLineEmpty)
{
    const QVector<TagLine> lines = DecodeCameraTags(SlotSource{});
    EXPECT_EQ(lines.size(), 31);
    // The size check alone would also pass with stray values in the lines, so the filled ones are
    // counted as well.
    EXPECT_EQ(filledCount(lines), 0);
}

} // namespace
