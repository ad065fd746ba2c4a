// The transfer driven tick by tick with fake ports and a fake clock: no real waits.
#include <gtest/gtest.h>

#include "FakeLine.h"
#include "GarminReceiver.h"
#include "MagellanReceiver.h"
#include "RecordingEvents.h"
#include "SimTestData.h"
#include "mapcontrols/markwell/WaypointControl.h"

using mapcontrols::markwell::WaypointControl;
using receiversim::GarminReceiver;
using receiversim::MagellanReceiver;

namespace {

class TransferMachineTest : public ::testing::Test
{
protected:
    // Steps until a count event came (or limit steps); the number of steps taken.
    int stepUntilCount(int limit = 400)
    {
        for (int i = 0; i < limit; ++i) {
            events.step = ++steps;
            control.timerStep();
            if (!events.uploaded.isEmpty() || !events.downloaded.isEmpty())
                return steps;
        }
        return -1;
    }
    void stepTimes(int n)
    {
        for (int i = 0; i < n; ++i) {
            events.step = ++steps;
            control.timerStep();
        }
    }
    std::shared_ptr<GarminReceiver> attachGarmin(int port, int waypoints)
    {
        GarminReceiver::Config config;
        config.records = simdata::d108Records(simdata::points(waypoints));
        auto model = std::make_shared<GarminReceiver>(config);
        opener.attach(port, receiversim::FakeLine(model));
        return model;
    }

    platform::serial::FakeClock clock;
    platform::serial::FakePortOpener opener{clock};
    RecordingEvents events{clock};
    WaypointControl control{opener, events};
    int steps = 0;
};

TEST_F(TransferMachineTest, MaskZeroReportsNoGpsOnStep16AndTheCountOn17)
{
    control.setComMask(0);
    control.go();
    EXPECT_EQ(stepUntilCount(), 17);
    EXPECT_EQ(events.statuses, QList<QByteArray>{"No GPS Found"});
    EXPECT_EQ(events.stepOf, QList<int>{16});
    EXPECT_EQ(events.downloaded, QList<int>{-1});
    EXPECT_TRUE(opener.attempts().isEmpty());
    // The pause: the running flag clears 29 ticks later, the state one tick after.
    stepTimes(28);
    EXPECT_TRUE(control.machine().running());
    stepTimes(1);
    EXPECT_FALSE(control.machine().running());
    stepTimes(1);
    EXPECT_EQ(control.machine().state(), 0);
}

TEST_F(TransferMachineTest, ReceiverOnCom3AfterTwoPortsThatDoNotOpen)
{
    attachGarmin(3, 12);
    control.go();
    ASSERT_GT(stepUntilCount(), 0);
    const QList<QByteArray> expected = {
        "Could not open COM1", "Could not open COM2", "Searching COM3...",   "SimGPS 1.0",
        "Reading waypoints",   "Reading waypoints.",  "Reading waypoints..", "Done (12 found)",
    };
    EXPECT_EQ(events.statuses, expected);
    EXPECT_EQ(events.downloaded, QList<int>{12});
    EXPECT_EQ(control.waypointCount(), 12);
    EXPECT_EQ(control.waypointIndex(), 0);
    EXPECT_EQ(control.receiverFormat(), 108);
    control.setWaypointIndex(11);
    EXPECT_EQ(control.wayName(), QString("WPT11"));
    EXPECT_EQ(control.wayComment(), QString("NOTE 11"));
    EXPECT_EQ(control.wayAltitude(), 1020);    // 311 m
    EXPECT_TRUE(control.machine().portOpen()); // kept through the closing pause
    control.cancel();                          // the owner goes away: the port is let go at once
    EXPECT_FALSE(control.machine().portOpen());
}

TEST_F(TransferMachineTest, MagellanIsTriedAt4800AfterGarminSilence)
{
    MagellanReceiver::Config config;
    config.waypointBodies = simdata::magellanBodies(simdata::points(3));
    auto model = std::make_shared<MagellanReceiver>(config);
    opener.attach(1, receiversim::FakeLine(model));
    control.setComMask(1);
    control.go();
    ASSERT_GT(stepUntilCount(), 0);
    EXPECT_EQ(events.statuses.mid(0, 2), (QList<QByteArray>{"Searching COM1...", "Magellan SIMMAG, 1.23"}));
    EXPECT_EQ(events.statuses.last(), QByteArray("Done (3 found)"));
    EXPECT_EQ(opener.attempts().size(), 2);
    EXPECT_EQ(opener.attempts()[0].baudRate, 9600);
    EXPECT_EQ(opener.attempts()[1].baudRate, 4800);
    control.setWaypointIndex(1);
    EXPECT_EQ(control.waypoint(), QString("40.442620,-80.012960,988,WPT1,NOTE 1"));
}

TEST_F(TransferMachineTest, UnsupportedGarminEndsTheSearch)
{
    GarminReceiver::Config config;
    config.recordType = 110;
    opener.attach(1, receiversim::FakeLine(std::make_shared<GarminReceiver>(config)));
    attachGarmin(2, 1);
    control.go();
    ASSERT_GT(stepUntilCount(), 0);
    EXPECT_EQ(events.statuses.last(), QByteArray("This Garmin GPS is not yet supported"));
    EXPECT_EQ(events.downloaded, QList<int>{-1});
    EXPECT_EQ(opener.attempts().size(), 1);
}

TEST_F(TransferMachineTest, UploadReportsProgressBeforeTheFirstAndSixthEntry)
{
    auto model = attachGarmin(1, 0);
    control.setMode(1);
    for (int i = 0; i < 7; ++i)
        control.addWaypoint(QString("1,2,3,n%1,c").arg(i));
    control.go();
    ASSERT_GT(stepUntilCount(), 0);
    EXPECT_EQ(events.pauses, 2);
    EXPECT_EQ(
        events.statuses.mid(2),
        (QList<QByteArray>{"Writing waypoints", "Writing waypoints.", "Writing waypoints..", "Done (7 written)"}));
    EXPECT_EQ(events.uploaded, QList<int>{7});
    EXPECT_EQ(model->uploaded().size(), 7);
}

TEST_F(TransferMachineTest, TransferErrorsReportTheirNumberAndMinusOne)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(3));
    config.faultAlways = {{2, GarminReceiver::Fault::BadChecksum}};
    opener.attach(1, receiversim::FakeLine(std::make_shared<GarminReceiver>(config)));
    control.go();
    ASSERT_GT(stepUntilCount(), 0);
    EXPECT_EQ(events.statuses.last(), QByteArray("Error Reading waypoints (5)"));
    EXPECT_EQ(events.downloaded, QList<int>{-1});
    EXPECT_EQ(control.waypointCount(), 2); // what arrived stays
}

// A receiver that never stops sending: the host keeps its progress pauses (repaint and
// cancel) up to the full list, then hears an error, not a success.
TEST_F(TransferMachineTest, AnEndlessReceiverEndsInAnErrorWithProgressToTheEnd)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(9));
    config.endless = true;
    opener.attach(1, receiversim::FakeLine(std::make_shared<GarminReceiver>(config)));
    control.go();
    ASSERT_GT(stepUntilCount(), 0);
    EXPECT_EQ(events.statuses.last(), QByteArray("Error Reading waypoints (6)"));
    EXPECT_EQ(events.downloaded, QList<int>{-1});
    EXPECT_EQ(events.pauses, 65535 / 5);
    EXPECT_EQ(control.waypointCount(), 65535);
}

TEST_F(TransferMachineTest, AnEndlessReceiverIsLeftWhenTheControlGoesAway)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(9));
    config.endless = true;
    opener.attach(1, receiversim::FakeLine(std::make_shared<GarminReceiver>(config)));
    events.duringPause = [this] {
        if (events.pauses == 2000)
            events.alive = false;
    };
    control.go();
    // The whole download runs inside one step: it ends at the pause that finds the control gone.
    for (int i = 0; i < 60 && events.pauses < 2000; ++i)
        stepTimes(1);
    EXPECT_EQ(events.pauses, 2000);
    EXPECT_TRUE(events.downloaded.isEmpty());
    EXPECT_EQ(control.waypointCount(), 10000);
}

TEST_F(TransferMachineTest, SecondGoDuringTheTransferIsAnsweredByItsOutcome)
{
    control.setComMask(0);
    control.go();
    control.go();
    stepTimes(5);
    control.go();
    stepUntilCount();
    stepTimes(31); // through the closing pause and back to idle
    EXPECT_EQ(events.downloaded, QList<int>{-1});
    EXPECT_FALSE(control.machine().running());
}

// A host that asks again once it has its outcome gets a second transfer, never silence:
// whether it asks from its count handler or during the closing pause.
TEST_F(TransferMachineTest, GoAfterTheOutcomeStartsTheNextTransfer)
{
    attachGarmin(1, 3);
    for (const bool fromHandler : {true, false}) {
        SCOPED_TRACE(fromHandler ? "from the count handler" : "in the closing pause");
        events.downloaded.clear();
        events.statuses.clear();
        events.onCount = [&] {
            events.onCount = nullptr;
            if (fromHandler)
                control.go();
        };
        control.go();
        ASSERT_GT(stepUntilCount(), 0);
        stepTimes(3);
        if (!fromHandler)
            control.go();
        events.downloaded.clear();
        ASSERT_GT(stepUntilCount(), 0);
        EXPECT_EQ(events.downloaded, QList<int>{3});
        EXPECT_EQ(events.statuses.count("Searching COM1..."), 2); // the receiver was searched for again
        stepTimes(31);
        ASSERT_FALSE(control.machine().running());
    }
}

TEST_F(TransferMachineTest, GoRightAfterTheTransferWentIdleStillGetsItsOutcome)
{
    control.setComMask(0);
    control.go();
    stepUntilCount();
    stepTimes(29); // the tick that clears the running flag
    ASSERT_FALSE(control.machine().running());
    control.go(); // before the next tick resets the state
    events.downloaded.clear();
    EXPECT_EQ(stepUntilCount(), steps);
    EXPECT_EQ(events.downloaded, QList<int>{-1});
}

TEST_F(TransferMachineTest, ListChangesDuringATransferWaitForItsEnd)
{
    auto model = attachGarmin(1, 0);
    control.setMode(1);
    for (int i = 0; i < 6; ++i)
        control.addWaypoint(QString("1,2,3,n%1,c").arg(i));
    events.duringPause = [this] {
        control.addWaypoint("9,9,9,late,c");
        control.removeWaypoint("1,2,3,n0,c");
        EXPECT_EQ(control.waypointCount(), 6);
    };
    control.go();
    ASSERT_GT(stepUntilCount(), 0);
    EXPECT_EQ(events.uploaded, QList<int>{6});
    EXPECT_EQ(model->uploaded().size(), 6);
    // Applied in order after the step: two added, the first entry removed (the second
    // removal finds nothing left to remove).
    EXPECT_EQ(control.waypointCount(), 7);
    control.setWaypointIndex(6);
    EXPECT_EQ(control.wayName(), QString("LATE"));
}

TEST_F(TransferMachineTest, ACancelledTransferReportsNothingMore)
{
    attachGarmin(1, 12);
    events.duringPause = [this] { control.cancel(); };
    events.alive = false;
    control.go();
    EXPECT_EQ(stepUntilCount(60), -1);
    EXPECT_EQ(events.statuses.last(), QByteArray("Reading waypoints."));
    EXPECT_FALSE(control.machine().portOpen()) << "closed as the cancelled step returned";
}

TEST_F(TransferMachineTest, ProgressDotsCycleBackToTheBareText)
{
    attachGarmin(1, 40);
    control.go();
    ASSERT_GT(stepUntilCount(), 0);
    QList<QByteArray> progress = events.statuses.mid(2, 9);
    const QList<QByteArray> expected = {
        "Reading waypoints",       "Reading waypoints.",    "Reading waypoints..",
        "Reading waypoints...",    "Reading waypoints....", "Reading waypoints.....",
        "Reading waypoints......", "Reading waypoints",     "Reading waypoints.",
    };
    EXPECT_EQ(progress, expected);
    EXPECT_EQ(events.downloaded, QList<int>{40});
}

TEST_F(TransferMachineTest, AnotherControlsTickDuringAProgressPauseDoesNothing)
{
    attachGarmin(1, 5);
    platform::serial::FakePortOpener otherOpener(clock);
    RecordingEvents otherEvents(clock);
    WaypointControl other(otherOpener, otherEvents);
    other.setComMask(0);
    other.go();
    events.duringPause = [&] {
        other.timerStep();
        control.timerStep();
    };
    control.go();
    ASSERT_GT(stepUntilCount(), 0);
    EXPECT_EQ(events.pauses, 1);
    EXPECT_EQ(other.machine().state(), 0); // its nested tick returned at once
    other.timerStep();
    EXPECT_EQ(other.machine().state(), 100);
}

TEST_F(TransferMachineTest, SilentReceiverCostsOnlyItsByteTimeOuts)
{
    GarminReceiver::Config config;
    config.silent = true;
    opener.attach(1, receiversim::FakeLine(std::make_shared<GarminReceiver>(config)));
    control.setComMask(1);
    control.go();
    ASSERT_GT(stepUntilCount(), 0);
    EXPECT_EQ(events.statuses.last(), QByteArray("No GPS Found"));
    // Garmin product request, Magellan handshake and version: one 2.1 s wait each
    // (the second version line is never waited for once the first is missing).
    EXPECT_EQ(clock.nowMs, 3 * 2100);
}

} // namespace
