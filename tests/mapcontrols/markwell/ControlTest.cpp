/*
 * Drives a WaypointControl through its setters and reads the result back through its getters, with
 * a fake clock and port opener in place of real ports. No test here starts a transfer, so what is
 * checked is the entry list, its index, the port mask and the parsing of the comma-separated entry
 * text. A test that needs entries calls setMode(1) first, because a control in its initial mode 0
 * drops them.
 */
#include <gtest/gtest.h>

#include "RecordingEvents.h"
#include "mapcontrols/markwell/WaypointControl.h"

using mapcontrols::markwell::WaypointControl;

namespace {

// The members are built in the order written and the later ones take the earlier ones by
// constructor, so clock has to stay first and control last.
class ControlTest : public ::testing::Test
{
protected:
    platform::serial::FakeClock clock;
    platform::serial::FakePortOpener opener{clock};
    RecordingEvents events{clock};
    WaypointControl control{opener, events};
};

TEST_F(ControlTest, StartsAsDocumented)
{
    EXPECT_EQ(control.mode(), 0);
    EXPECT_EQ(control.comMask(), 15);
    EXPECT_EQ(control.waypointCount(), 0);
    EXPECT_EQ(control.waypoint(), QString("0.000000,0.000000,0,,"));
    EXPECT_EQ(control.wayName(), QString());
    EXPECT_EQ(control.wayAltitude(), 0);
}

TEST_F(ControlTest, UploadEntryReadsBackUpperCased)
{
    control.setMode(1);
    control.addWaypoint("40.5,-80,1200,abc,def");
    EXPECT_EQ(control.waypointCount(), 1);
    EXPECT_EQ(control.wayName(), QString("ABC"));
    EXPECT_EQ(control.wayComment(), QString("DEF"));
    EXPECT_EQ(control.wayAltitude(), 1200);
    EXPECT_DOUBLE_EQ(control.wayLatitude(), 40.5);
    EXPECT_DOUBLE_EQ(control.wayLongitude(), -80);
    EXPECT_EQ(control.waypoint(), QString("40.500000,-80.000000,1200,ABC,DEF"));
}

TEST_F(ControlTest, AnsiTextAndAltitudeCut)
{
    control.setMode(1);
    // -12.9 is cut towards zero to -12, not rounded to -13. The e followed by a combining acute
    // becomes the single letter U+00C9, and the capital of U+00FF is U+0178, which lies outside
    // Latin-1.
    control.addWaypoint(QString::fromUtf8("1,2,-12.9,cafe\u0301 \u00e6\u00ff,x"));
    EXPECT_EQ(control.wayAltitude(), -12);
    EXPECT_EQ(control.wayName(), QString::fromUtf8("CAF\u00c9 \u00c6\u0178"));
}

TEST_F(ControlTest, ModePutClearsOnlyOnChange)
{
    struct Case
    {
        int put;
        int countAfter;
    };
    for (const Case c : {Case{1, 2}, Case{2, 0}, Case{-1, 0}}) {
        // In the second round this put changes nothing, as the mode is still 1. The two entries
        // left by the first case stay, two more join them, and the put of 2 then drops all four.
        control.setMode(1);
        control.addWaypoint("1,2,3,a,b");
        control.addWaypoint("4,5,6,c,d");
        control.setMode(c.put);
        EXPECT_EQ(control.waypointCount(), c.countAfter) << c.put;
        EXPECT_EQ(control.mode(), c.put);
    }
}

TEST_F(ControlTest, AddIsIgnoredInDownloadMode)
{
    control.addWaypoint("1,2,3,a,b");
    EXPECT_EQ(control.waypointCount(), 0);
    control.setMode(1);
    control.addWaypoint("1,2,3,a,b");
    EXPECT_EQ(control.waypointCount(), 1);
}

TEST_F(ControlTest, ListStopsAtItsSixteenBitCount)
{
    mapcontrols::markwell::WaypointList list;
    for (int i = 0; i < mapcontrols::markwell::WaypointList::kMaxCount; ++i)
        ASSERT_TRUE(list.append({"x", false}));
    EXPECT_FALSE(list.append({"y", false}));
    EXPECT_EQ(list.count(), 65535);
    EXPECT_EQ(list.at(65535), nullptr);
    EXPECT_FALSE(list.removeAt(65535));
    EXPECT_TRUE(list.removeAt(0));
    EXPECT_EQ(list.count(), 65534);
}

TEST_F(ControlTest, RemoveMatchesExactlyAndFixesTheIndex)
{
    control.setMode(1);
    control.addWaypoint("1,1,1,a,x");
    control.addWaypoint("2,2,2,b,y");
    control.addWaypoint("3,3,3,c,z");
    control.setWaypointIndex(2);
    // The match is on the text as it was added, so the capital C fails here although wayName would
    // show the name in capitals.
    control.removeWaypoint("3,3,3,C,z");
    control.removeWaypoint("3,3,3,c,z ");
    EXPECT_EQ(control.waypointCount(), 3);
    control.removeWaypoint("3,3,3,c,z");
    EXPECT_EQ(control.waypointCount(), 2);
    EXPECT_EQ(control.waypointIndex(), 1);
    control.removeWaypoint("1,1,1,a,x");
    control.removeWaypoint("2,2,2,b,y");
    EXPECT_EQ(control.waypointIndex(), 0);
    EXPECT_EQ(control.waypointCount(), 0);
}

TEST_F(ControlTest, IndexPutIsHeldInsideTheList)
{
    struct Case
    {
        int put;
        int stored;
    };
    control.setMode(1);
    for (int i = 0; i < 3; ++i)
        control.addWaypoint("1,2,3,n,c");
    // Three entries make 0 to 2 the valid indexes, so 3, the count itself, is already pulled back
    // to 2.
    for (const Case c : {Case{-5, 0}, Case{10, 2}, Case{1, 1}, Case{3, 2}}) {
        control.setWaypointIndex(c.put);
        EXPECT_EQ(control.waypointIndex(), c.stored) << c.put;
    }
}

TEST_F(ControlTest, AnIndexBeyondTheListReadsAsEmpty)
{
    control.setMode(1);
    for (int i = 0; i < 3; ++i)
        control.addWaypoint("1,2,3,n,c");
    control.setWaypointIndex(2);
    control.setMode(0); // empties the list, keeps the index
    EXPECT_EQ(control.waypointIndex(), 2);
    EXPECT_EQ(control.waypoint(), QString("0.000000,0.000000,0,,"));
}

TEST_F(ControlTest, MaskKeepsItsLowByteAndLongTextsAreCut)
{
    // 0x1F3 loses bit 8 and leaves 0xF3.
    control.setComMask(0x1F3);
    EXPECT_EQ(control.comMask(), 0xF3);
    control.setMode(1);
    control.addWaypoint("1,2,3," + QString(600, 'n'));
    EXPECT_EQ(control.wayName().size(), 255);
}

} // namespace
