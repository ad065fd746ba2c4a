/*
 * Checks the GPS decoder, whose lines mix several number formats: plain decimals, zero-padded
 * fields and two different layouts for coordinates. The tables send one filled slot at a time
 * through DecodeGpsTags and compare the text of its line. The remaining tests look at the complete
 * panel, at the list labels and at the effect of the default locale, which is global state and has
 * to be put back.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "SlotTable.h"
#include "metadata/tags/TagDecoders.h"

using namespace metadata;

namespace {

class GpsValueTable : public testing::TestWithParam<SlotCase>
{
};

TEST_P(GpsValueTable, DecodesItsOwnSlotOnly)
{
    // The 27 lines expected here are the same ones that the panel test counts, so both numbers
    // change together.
    expectOwnSlotOnly(GetParam(), DecodeGpsTags, 27);
}

// Rounding differs by line. Seconds of 465/10, or 46.5, become 46 in the image's latitude but 47
// in the destination's. DOP 25/10 gives 00003 and direction 2705/10 gives 00271, so those halves
// go up. The first layout prints 40 26.46 without padding; the destination layout pads to three,
// two and two digits, so 5, 3, 2 reads 005.03.02. Minutes of 2642/100 are cut to 26 and the
// fraction is not carried into the seconds. Reference letters match in either case, but only
// alone: NE stays NE.
INSTANTIATE_TEST_SUITE_P(
    Values, GpsValueTable,
    testing::Values(
        SlotCase{"version", 41, bytes(QByteArray("\x02\x02\x00\x00", 4)), "GPS Version: ", "2.2.0.0"},
        SlotCase{"north", 42, text("N"), "North or South Latitude: ", "North"},
        SlotCase{"lower-case north", 42, text("n"), "North or South Latitude: ", "North"},
        SlotCase{"two letters stay", 42, text("NE"), "North or South Latitude: ", "NE"},
        SlotCase{"south", 42, text("S"), "North or South Latitude: ", "South"},
        SlotCase{"latitude form A", 43, numbers({40, 1, 26, 1, 46, 1}), "Latitude: ", "40 26.46"},
        SlotCase{"seconds half to even", 43, numbers({40, 1, 26, 1, 465, 10}), "Latitude: ", "40 26.46"},
        SlotCase{"decimal minutes lose their fraction", 43, numbers({40, 1, 2642, 100, 0, 1}), "Latitude: ", "40 26.0"},
        SlotCase{"west", 44, text("w"), "East or West Longitude: ", "West"},
        SlotCase{"longitude", 45, numbers({79, 1, 59, 1, 24, 1}), "Longitude: ", "79 59.24"},
        SlotCase{"altitude reference", 46, bytes(QByteArray("\x01", 1)), "Reference Altitude: ", "1"},
        SlotCase{"altitude", 47, numbers({1234, 10}), "Altitude: ", "123 Meters"},
        SlotCase{"time", 48, numbers({9, 1, 30, 1, 0, 1}), "Time Stamp in UTC: ", "09:30:00"},
        SlotCase{"time 14:05:09", 48, numbers({14, 1, 5, 1, 9, 1}), "Time Stamp in UTC: ", "14:05:09"},
        SlotCase{"satellites", 49, text("05"), "GPS Satellites Used: ", "05"},
        SlotCase{"status", 50, text("A"), "Status of the GPS Receiver: ", "A"},
        SlotCase{"measure mode", 51, text("3"), "GPS Measurement Mode: ", "3"},
        SlotCase{"dop", 52, numbers({25, 10}), "DOP (data precision) value:", "00003"},
        SlotCase{"speed unit", 53, text("k"), "Speed Measuring Unit: ", "Kilometers"},
        SlotCase{"speed unit knots", 53, text("N"), "Speed Measuring Unit: ", "Knots"},
        SlotCase{"speed", 54, numbers({123456, 1}), "Speed of the GPS receiver: ", "123456"},
        SlotCase{"track reference", 55, text("T"), "Direction of Movement: ", "True"},
        SlotCase{"track", 56, numbers({12345, 100}), "Direction of GPS Receiver Movement: ", "00123"},
        SlotCase{"image direction reference", 57, text("M"), "Direction of Photography: ", "Magnetic"},
        SlotCase{"image direction", 58, numbers({2705, 10}),
                 "Direction of Photography in the Recorded Image: ", "00271"},
        SlotCase{"map datum", 59, text("WGS-84"), "Geodetic Survey Data: ", "WGS-84"},
        SlotCase{"destination north", 60, text("s"), "North or South Latitude Destination Point: ", "South"},
        SlotCase{"destination latitude form B", 61, numbers({40, 1, 26, 1, 46, 1}),
                 "Latitude Destination Point: ", "040.26.46"},
        SlotCase{"seconds half away", 61, numbers({40, 1, 26, 1, 465, 10}),
                 "Latitude Destination Point: ", "040.26.47"},
        SlotCase{"destination east", 62, text("E"), "East or West Longitude Destination Point: ", "East"},
        SlotCase{"destination longitude", 63, numbers({5, 1, 3, 1, 2, 1}),
                 "Longitude Destination Point: ", "005.03.02"},
        SlotCase{"bearing reference", 64, text("t"), "Destination Point Unit: ", "True"},
        SlotCase{"bearing", 65, numbers({9050, 100}), "Bearing - Destination Point: ", "090.50"},
        SlotCase{"distance unit", 66, text("M"), "Destination Point Unit Measure: ", "Miles"},
        SlotCase{"distance", 67, numbers({2500, 100}), "Distance to the Destination Point: ", "025.00"}));

// One bad part empties the whole line: a zero denominator in the degrees or the seconds is enough,
// and so are two rationals where three are needed. 40000 degrees is refused although it would fit
// an unsigned 16-bit number, so the limit is the signed one, 32767. The speed line has no such
// limit, as 123456 passes above. The number 78 is the character code of N, yet it must not be
// taken as the letter.
INSTANTIATE_TEST_SUITE_P(
    AbsentEmptyUndecodable, GpsValueTable,
    testing::Values(SlotCase{"absent reference", 42, {}, "North or South Latitude: ", ""},
                    SlotCase{"empty reference", 42, text(""), "North or South Latitude: ", ""},
                    SlotCase{"reference as a number", 42, integer(78), "North or South Latitude: ", ""},
                    SlotCase{"latitude 0/0", 43, numbers({40, 1, 26, 1, 0, 0}), "Latitude: ", ""},
                    SlotCase{"latitude 5/0", 43, numbers({5, 0, 26, 1, 1, 1}), "Latitude: ", ""},
                    SlotCase{"latitude two rationals only", 43, numbers({40, 1, 26, 1}), "Latitude: ", ""},
                    SlotCase{"latitude as text", 43, text("40 26 46"), "Latitude: ", ""},
                    SlotCase{"latitude beyond 16 bits", 43, numbers({40000, 1, 0, 1, 0, 1}), "Latitude: ", ""},
                    SlotCase{"altitude beyond 16 bits", 47, numbers({400000, 1}), "Altitude: ", ""},
                    SlotCase{"altitude 1/0", 47, numbers({1, 0}), "Altitude: ", ""},
                    SlotCase{"version short", 41, bytes(QByteArray("\x02\x02", 2)), "GPS Version: ", ""},
                    SlotCase{"version absent", 41, {}, "GPS Version: ", ""},
                    SlotCase{"altitude reference empty", 46, bytes(QByteArray()), "Reference Altitude: ", ""},
                    SlotCase{"time one rational", 48, numbers({9, 1}), "Time Stamp in UTC: ", ""},
                    SlotCase{"dop 0/0", 52, numbers({0, 0}), "DOP (data precision) value:", ""},
                    SlotCase{"destination latitude 1/0", 61, numbers({40, 1, 26, 1, 1, 0}),
                             "Latitude Destination Point: ", ""},
                    SlotCase{"bearing 0/0", 65, numbers({0, 0}), "Bearing - Destination Point: ", ""},
                    SlotCase{"satellites as bytes", 49, bytes("05"), "GPS Satellites Used: ", ""}));

TEST(GpsTags, AnImageWithoutGpsDataGivesTheHeaderAnd27EmptyLines)
{
    const QString t = TagPanelText(kGpsExifHeader, DecodeGpsTags(slotTable({})));
    const QStringList lines = t.split(QStringLiteral("\r\n"));
    // 29 is the header, the 27 tag lines and the empty part after the last CR LF. The check is
    // fatal because index 27 is read below.
    ASSERT_EQ(lines.size(), 29);
    EXPECT_EQ(lines.first(), "--------------- GPS Exif Tags ----------------------------");
    EXPECT_EQ(lines.at(12), "DOP (data precision) value:");
    EXPECT_EQ(lines.at(27), "Distance to the Destination Point: ");
}

// These labels carry no colon, and the satellites entry keeps a trailing blank, so they are
// compared in full.
TEST(GpsTags, ListLabelsAsTheViewerShowsThem)
{
    const QVector<TagLine> lines = DecodeGpsTags(slotTable({}));
    EXPECT_EQ(lines.at(8).listLabel, "GPS Satellites Used ");
    EXPECT_EQ(lines.at(11).listLabel, "DOP (data precision) value");
    EXPECT_EQ(lines.at(24).listLabel, "Bearing - Destination Point");
}

// The table expects 090.50 for the same 9050/100. Here only the default locale changes, which
// shows that the decoder takes its decimal separator from there.
TEST(GpsTags, BearingTakesTheLocalesSeparator)
{
    // A default-constructed QLocale is a copy of the current default, so this saves the setting to
    // restore.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QVector<TagLine> lines = DecodeGpsTags(slotTable({{65, numbers({9050, 100})}}));
    // Restored right after decoding and before the check. The default is shared by the whole
    // process, so leaving it German would change the decimal point in tests that run later.
    QLocale::setDefault(before);
    EXPECT_EQ(valueOf(lines, "Bearing - Destination Point: "), "090,50");
}

} // namespace
