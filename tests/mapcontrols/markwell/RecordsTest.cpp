/*
 * Checks the conversions between waypoints and the forms they take outside the program: Garmin's
 * binary records, Magellan's text sentences and the comma-separated text of the host. Most tests
 * are tables of inputs with their expected bytes or fields, often encoded and decoded back. The
 * rest pin down the edges: short or unterminated data, overlong texts, values out of range and a
 * locale that writes a decimal comma. The functions keep no state between calls, so the tests need
 * no receiver and no particular order.
 */
#include <gtest/gtest.h>

#include "support/CommaLocale.h"

#include <clocale>
#include <cstdio>
#include <cstring>

#include "mapcontrols/markwell/GarminRecords.h"
#include "mapcontrols/markwell/MagellanSentences.h"
#include "mapcontrols/markwell/WaypointRecord.h"

using namespace mapcontrols::markwell;

namespace {

// The altitude is in feet. The name has ten characters, so that the record types with
// six-character names have something to cut off.
const Waypoint kSummit{40.44162, -80.01096, 1000, "SUMMITPEAK", "ON THE RIDGE"};

struct LayoutCase
{
    int type;
    int size; // for the variable types: with the name SUMMITPEAK (10) and comment (12)
    // The flags tell what survives the way through a record type; what a type cannot hold reads
    // back as empty or 0.
    bool hasComment;
    bool hasAltitude;
    bool sixCharName;
};

class GarminRecordLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(GarminRecordLayout, EncodesAndDecodesBack)
{
    const LayoutCase c = GetParam();
    const auto record = garmin::EncodeRecord(c.type, kSummit);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->size(), c.size);
    const DecodedWaypoint d = garmin::DecodeRecord(c.type, *record);
    // The tolerance is one semicircle, the unit in which the coordinates are stored: 180 / 2^31
    // degrees, about 8.4e-8.
    EXPECT_NEAR(d.latitude, 40.44162, 8.4e-8);
    EXPECT_NEAR(d.longitude, -80.01096, 8.4e-8);
    EXPECT_EQ(d.name, c.sixCharName ? QByteArray("SUMMIT") : QByteArray("SUMMITPEAK"));
    EXPECT_EQ(d.comment, c.hasComment ? QByteArray("ON THE RIDGE") : QByteArray());
    // 16-bit types keep whole metres: 304 m reads as 997 feet.
    const int feet = !c.hasAltitude ? 0 : (c.type == 108 || c.type == 109) ? 1000 : 997;
    EXPECT_EQ(d.altitudeFeet, feet);
}

INSTANTIATE_TEST_SUITE_P(
    AllTypes, GarminRecordLayout,
    ::testing::Values(LayoutCase{100, 58, true, false, true}, LayoutCase{101, 63, true, false, true},
                      LayoutCase{102, 64, true, false, true}, LayoutCase{103, 60, true, false, true},
                      LayoutCase{104, 65, true, false, true}, LayoutCase{105, 21, false, false, false},
                      LayoutCase{106, 36, false, false, false}, LayoutCase{107, 65, true, false, true},
                      LayoutCase{108, 76, true, true, false}, LayoutCase{109, 80, true, true, false},
                      LayoutCase{150, 115, true, true, true}, LayoutCase{151, 124, true, true, true},
                      LayoutCase{152, 124, true, true, true}, LayoutCase{154, 126, true, true, true},
                      LayoutCase{155, 127, true, true, true}));

TEST(GarminRecords, FixedBytesOfD108AndD155)
{
    const QByteArray d108 = *garmin::EncodeRecord(108, kSummit);
    EXPECT_EQ(quint8(d108[1]), 0xFF);
    EXPECT_EQ(quint8(d108[3]), 0x60);
    EXPECT_EQ(quint8(d108[4]), 18);
    EXPECT_EQ(d108.mid(6, 6), QByteArray(6, '\0'));
    // These offsets are fixed by the receiver's format. The text starts at 48, behind the fixed
    // part, and each string there ends with its own NUL.
    EXPECT_EQ(d108.mid(12, 12), QByteArray(12, char(0xFF)));
    EXPECT_EQ(d108.mid(44, 4), QByteArray("    "));
    EXPECT_EQ(d108.mid(48, 11), QByteArray("SUMMITPEAK\0", 11));
    // 48 bytes, the name with its NUL (11) and the comment with its NUL (13) make 72. The last
    // four are the NULs of four empty strings, which must be present although nothing fills them.
    EXPECT_EQ(d108.right(4), QByteArray(4, '\0'));

    const QByteArray d155 = *garmin::EncodeRecord(155, kSummit);
    EXPECT_EQ(quint8(d155[123]), 4);
    EXPECT_EQ(quint8(d155[124]), 18);
    EXPECT_EQ(quint8(d155[126]), 3);
    EXPECT_EQ(d155.mid(62, 56), QByteArray(56, ' '));
}

TEST(GarminRecords, UnsupportedTypesHaveNoEncoder)
{
    // Includes the direct neighbours of the supported ranges and 153, the gap within them. The
    // caller gets an empty optional and must test it before use.
    for (int type : {0, 99, 110, 153, 156, 1000})
        EXPECT_FALSE(garmin::EncodeRecord(type, kSummit).has_value()) << type;
}

TEST(GarminRecords, NegativeSixteenBitAltitude)
{
    struct Case
    {
        int type;
        int size;
        int at;
    };
    // The offset of the altitude's low byte: type 150 keeps it at 17, the other three at 118.
    for (const Case c : {Case{150, 115, 17}, Case{151, 124, 118}, Case{152, 124, 118}, Case{155, 127, 118}}) {
        QByteArray record(c.size, '\0');
        // EC FF, low byte first, is -20 as a signed 16-bit number; read as unsigned it would be
        // 65516 metres. -20 m is -65.6 feet and reads as -65.
        record[c.at] = char(0xEC); // -20 m
        record[c.at + 1] = char(0xFF);
        EXPECT_EQ(garmin::DecodeRecord(c.type, record).altitudeFeet, -65) << c.type;
    }
}

TEST(GarminRecords, AltitudeIsWrittenInMetres)
{
    // 1000 feet: 304.8 m as a float in D108, 304 whole metres in D151.
    const QByteArray d108 = *garmin::EncodeRecord(108, kSummit);
    float alt = 0;
    // Copied byte by byte because offset 32 in a byte array is not guaranteed to be aligned for a
    // float.
    std::memcpy(&alt, d108.constData() + 32, 4);
    EXPECT_EQ(alt, 304.8f);
    const QByteArray d151 = *garmin::EncodeRecord(151, kSummit);
    // 304 is 0x0130, so the low byte 0x30 comes first and 0x01 after it. The .8 is dropped and not
    // rounded up.
    EXPECT_EQ(quint8(d151[118]) | quint8(d151[119]) << 8, 304);
    EXPECT_EQ(quint8(d151[123]), 2);
}

TEST(GarminRecords, ShortAndUnterminatedRecordsReadNothingBeyondTheirData)
{
    // Missing bytes count as absent, not as an error: two bytes still give a name of two letters,
    // and an empty record gives altitude 0.
    EXPECT_EQ(garmin::DecodeRecord(100, QByteArray("AB")).name, QByteArray("AB"));
    EXPECT_EQ(garmin::DecodeRecord(151, QByteArray()).altitudeFeet, 0);
    // The name starts at 48, so 52 bytes leave four letters of it and no NUL. Decoding must stop
    // at the end of the data and find no comment.
    QByteArray d108 = garmin::EncodeRecord(108, kSummit)->left(52); // name cut before its NUL
    const DecodedWaypoint d = garmin::DecodeRecord(108, d108);
    EXPECT_EQ(d.name, QByteArray("SUMM"));
    EXPECT_TRUE(d.comment.isEmpty());
}

TEST(GarminRecords, LongTextsAreCutToOnePacket)
{
    const Waypoint w{1, 2, 3, QByteArray(150, 'N'), QByteArray(150, 'C')};
    const QByteArray d108 = *garmin::EncodeRecord(108, w);
    EXPECT_LE(d108.size(), 255);
    const DecodedWaypoint d = garmin::DecodeRecord(108, d108);
    EXPECT_EQ(d.name.size(), 150);
    // A packet carries at most 255 bytes. 48 fixed bytes and six NULs take 54 and the name takes
    // its full 150, which leaves 51 for the comment: the name has priority and the comment is cut.
    EXPECT_EQ(d.comment.size(), 255 - 54 - 150);
}

TEST(Units, ConversionsAndTheirEnds)
{
    EXPECT_EQ(units::ToSemicircles(40.44162), 482487320);
    // 180 degrees is 2^31 semicircles, one more than fits. It wraps to the lowest value, which is
    // -180 degrees and so the same meridian. A value far out of range stops at the maximum
    // instead.
    EXPECT_EQ(units::ToSemicircles(180.0), INT32_MIN);
    EXPECT_EQ(units::ToSemicircles(1e10), INT32_MAX);
    EXPECT_EQ(units::MetresToFeet(304.8), 1000);
    // A result too large for an int reads as 0.
    EXPECT_EQ(units::MetresToFeet(1e25), 0);
}

struct BodyCase
{
    Waypoint waypoint;
    const char* body;
};

class MagellanBody : public ::testing::TestWithParam<BodyCase>
{
};

TEST_P(MagellanBody, IsWrittenWithTruncatedMinutes)
{
    // Minutes are cut after four decimals, not rounded: the .01096 degrees of longitude come to
    // just under 0.6576 minutes in floating point and are written as 0.6575.
    EXPECT_EQ(magellan::EncodeWaypointBody(GetParam().waypoint), QByteArray(GetParam().body));
}

// Only a value above zero gets N or E, so 0 is written with S and W. -12.9 feet loses its fraction
// and becomes -12. The characters that frame a sentence, * and $ as well as the line breaks, turn
// into spaces within texts, because they would otherwise end or restart the sentence.
INSTANTIATE_TEST_SUITE_P(
    Cases, MagellanBody,
    ::testing::Values(BodyCase{{40.44162, -80.01096, 1200, "abc", "def"},
                               "PMGNWPL,4026.4972,N,08000.6575,W,1200,F,abc,def,a"},
                      BodyCase{{-0.5, -80.5, 0, "", ""}, "PMGNWPL,0030.0000,S,08030.0000,W,0,F,,,a"},
                      BodyCase{{0, 0, -12.9, "X", "Y"}, "PMGNWPL,0000.0000,S,00000.0000,W,-12,F,X,Y,a"},
                      BodyCase{{1, 2, 3, "A*B$", "C\r\nD"}, "PMGNWPL,0100.0000,N,00200.0000,E,3,F,A B ,C  D,a"}));

TEST(MagellanSentences, Framing)
{
    EXPECT_EQ(magellan::FrameSentence("PMGNCMD,VERSION"), QByteArray("$PMGNCMD,VERSION*28\r\n"));
    EXPECT_EQ(magellan::FrameSentence("PMGNCMD,HANDON"), QByteArray("$PMGNCMD,HANDON*70\r\n"));
    EXPECT_EQ(magellan::FrameSentence("PMGNWPL,4026.4972,N,08000.6575,W,1200,F,abc,def,a"),
              QByteArray("$PMGNWPL,4026.4972,N,08000.6575,W,1200,F,abc,def,a*78\r\n"));
    EXPECT_TRUE(magellan::LineChecksumMatches("$PMGNCMD,VERSION*28\r\n"));
    // Only the lower case checksum letter is wrong here. A line without any checksum does not
    // match either.
    EXPECT_FALSE(magellan::LineChecksumMatches("$PMGNVER,19,1.23,SIMMAG*7a\r\n"));
    EXPECT_FALSE(magellan::LineChecksumMatches("$PMGNCMD,VERSION\r\n"));
}

struct LineCase
{
    const char* line;
    double latitude, longitude;
    int feet;
    const char* name;
    const char* comment;
};

// Decoding does not verify the checksum: one of the lines has none and is still read. A caller
// that needs a sound line must call LineChecksumMatches first.
class MagellanLine : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(MagellanLine, Decodes)
{
    const LineCase c = GetParam();
    const DecodedWaypoint d = magellan::DecodeWaypointLine(c.line);
    EXPECT_NEAR(d.latitude, c.latitude, 1e-9);
    EXPECT_NEAR(d.longitude, c.longitude, 1e-9);
    EXPECT_EQ(d.altitudeFeet, c.feet);
    EXPECT_EQ(d.name, QByteArray(c.name));
    EXPECT_EQ(d.comment, QByteArray(c.comment));
}

// 366 m is 1200.8 feet and reads as 1201, while an altitude in F is taken as it stands. With the
// altitude and its unit left out, the two fields after the W are name and comment. In "5" there
// are no degree digits, so it is 5 minutes, and a longitude without a hemisphere letter counts as
// positive.
INSTANTIATE_TEST_SUITE_P(Cases, MagellanLine,
                         ::testing::Values(LineCase{"$PMGNWPL,0030.0000,N,08030.0000,W,366,M,ABC,DEF,a*00\r\n", 0.5,
                                                    -80.5, 1201, "ABC", "DEF"},
                                           LineCase{"$PMGNWPL,0030.0000,S,00000.0000,E,1000,F,A,B,a*00\r\n", -0.5, 0,
                                                    1000, "A", "B"},
                                           LineCase{"$PMGNWPL,4026.4972,N,08000.6575,W,NAME,CMT,a*00\r\n",
                                                    40 + 26.4972 / 60, -(80 + 0.6575 / 60), 0, "NAME", "CMT"},
                                           LineCase{"$PMGNWPL,5,N,.5\r\n", 5.0 / 60, 0.5 / 60, 0, "", ""},
                                           LineCase{"$PMGNWPL", 0, 0, 0, "", ""}));

TEST(MagellanLines, AReceivedNulEndsTheLine)
{
    // The length is given because the text contains a NUL, at which the constructor would
    // otherwise stop. 54 counts all bytes up to and including the line feed.
    const QByteArray line("$PMGNWPL,0030.0000,N,00000.0000,E,10,M,AB\0CD,EF,a*00\r\n", 54);
    const DecodedWaypoint d = magellan::DecodeWaypointLine(line);
    EXPECT_EQ(d.name, QByteArray("AB"));
    EXPECT_TRUE(d.comment.isEmpty());
    // Fields before the NUL are kept: 10 m is 32.8 feet and reads as 33.
    EXPECT_EQ(d.altitudeFeet, 33);
    EXPECT_FALSE(magellan::LineChecksumMatches(line)) << "the checksum lies beyond the NUL";
}

TEST(WaypointText, ReadsAndWritesWithAPeriodWhateverTheLocale)
{
    CommaLocale german;
    if (!german.active())
        GTEST_SKIP() << "no German locale could be made";
    char probe[16];
    snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Proves that the C library really prints a comma now; without it the checks below could pass
    // without testing anything.
    EXPECT_STREQ(probe, "1,5") << "the locale is in force";

    // The sixth field is ignored. The altitude keeps its fraction in the waypoint and loses it
    // only when the sentence is written.
    const Waypoint w = ParseWaypointText("40.5,-80,1200.9,abc,def,extra");
    EXPECT_DOUBLE_EQ(w.latitude, 40.5);
    EXPECT_DOUBLE_EQ(w.altitudeFeet, 1200.9);
    EXPECT_EQ(FormatWaypointText(40.5, -80, 1200, "ABC", "DEF"), QByteArray("40.500000,-80.000000,1200,ABC,DEF"));
    EXPECT_EQ(magellan::EncodeWaypointBody(w), QByteArray("PMGNWPL,4030.0000,N,08000.0000,W,1200,F,abc,def,a"));
    EXPECT_NEAR(magellan::DecodeWaypointLine("$PMGNWPL,4026.4972,N,08000.6575,W,1200,F,A,B,a*00").latitude, 40.44162,
                1e-6);
}

} // namespace
