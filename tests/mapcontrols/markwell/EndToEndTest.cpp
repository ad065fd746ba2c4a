// The control against the receiver simulators on pseudo-terminals, COM1 mapped to the
// simulator's terminal, with the control's own timer and event loop.
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "GarminReceiver.h"
#include "MagellanReceiver.h"
#include "PtyReceiver.h"
#include "SimTestData.h"
#include "mapcontrols/markwell/CMarkwell.h"
#include "platform/serial/ComPortMap.h"
#include "platform/serial/TermiosSerialPort.h"
#include "platform/settings/SettingsStore.h"

using mapcontrols::markwell::CMarkwell;
using receiversim::GarminReceiver;
using receiversim::MagellanReceiver;
using receiversim::PtyReceiver;

namespace {

struct Outcome
{
    QStringList statuses;
    // Stays -2 when no count event arrives before the timeout, which keeps a hung transfer apart
    // from the -1 that the control reports for a failed one.
    int count = -2;
};

// Runs one transfer on COM1 = the simulator; the statuses and the count event.
Outcome runTransfer(CMarkwell& control, int timeoutMs = 20000)
{
    Outcome outcome;
    QEventLoop loop;
    // The loop is the context object of these connections, so they end when it is destroyed on
    // return. Without that, a second run on the same control would still call lambdas that refer
    // to the locals of the first.
    QObject::connect(&control, &CMarkwell::WaypointStatus, &loop, [&](const QString& s) { outcome.statuses << s; });
    auto done = [&](int count) {
        outcome.count = count;
        loop.quit();
    };
    QObject::connect(&control, &CMarkwell::WaypointsDownloaded, &loop, done);
    QObject::connect(&control, &CMarkwell::WaypointsUploaded, &loop, done);
    // Ends the wait if the control reports no count, so that a stuck transfer fails the test and
    // does not block the whole run.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // Bit 0 alone selects COM1, the one port that mapCom1 points at a simulator.
    control.setComMask(1);
    control.Go();
    loop.exec();
    return outcome;
}

class EndToEndTest : public ::testing::Test
{
protected:
    // As the user maps a port: in the "Serial Ports" file, which the control reads anew at
    // each transfer.
    static void mapCom1(const PtyReceiver& pty)
    {
        ASSERT_TRUE(pty.ok());
        platform::SettingsStore(platform::SettingsStore::filePathFor(platform::serial::ComPortMap::kApplicationKey))
            .set(platform::serial::ComPortMap::kSection, "COM1", pty.slavePath());
    }
};

TEST_F(EndToEndTest, GarminDownload)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(12));
    // Record 4, counted from 0, goes out once with a wrong checksum. It costs one NAK and a second
    // sending, and the count must still be 12.
    config.faultOnce = {{4, GarminReceiver::Fault::BadChecksum}};
    auto model = std::make_shared<GarminReceiver>(config);
    PtyReceiver pty(model, false);
    mapCom1(pty);
    CMarkwell control;
    const Outcome o = runTransfer(control);
    // The dots grow by one after every fifth waypoint, so 12 waypoints give two such lines, after
    // the fifth and the tenth.
    EXPECT_EQ(o.statuses,
              (QStringList{"Searching COM1...", "SimGPS 1.0", "Reading waypoints", "Reading waypoints.",
                           "Reading waypoints..", "Done (12 found)"}));
    ASSERT_EQ(o.count, 12);
    control.setWaypointIndex(7);
    // Each point lies 0.001 degrees north and 0.002 degrees west of the one before. From
    // 40.44162,-80.01096, seven steps give 40.44862,-80.02496.
    EXPECT_EQ(control.waypoint(), QString("40.448620,-80.024960,1007,WPT7,NOTE 7"));
    EXPECT_EQ(
        pty.withModel([](receiversim::ReceiverModel& m) { return static_cast<GarminReceiver&>(m).naksReceived(); }), 1);
}

// A port remapped while the host runs, and a Go straight after the first outcome: the
// second transfer goes to the receiver the map now names.
TEST_F(EndToEndTest, APortRemappedBetweenTwoTransfersIsFoundWithoutARestart)
{
    // The two receivers hold different numbers of waypoints, so the count alone tells which of
    // them answered. Both stay open during both transfers, so only the map decides.
    auto receiver = [](int waypoints) {
        GarminReceiver::Config config;
        config.records = simdata::d108Records(simdata::points(waypoints));
        return std::make_shared<GarminReceiver>(config);
    };
    PtyReceiver first(receiver(2), false);
    PtyReceiver second(receiver(5), false);
    CMarkwell control;
    mapCom1(first);
    EXPECT_EQ(runTransfer(control).count, 2);
    mapCom1(second);
    EXPECT_EQ(runTransfer(control).count, 5);
}

// Garbage on the line: two waypoint frames lose a byte and noise follows them. The
// control finds the next frame start and asks for each packet again.
TEST_F(EndToEndTest, GarminDownloadThroughGarbledFrames)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(12));
    config.faultOnce = {{2, GarminReceiver::Fault::LostFraming}, {9, GarminReceiver::Fault::LostFraming}};
    auto model = std::make_shared<GarminReceiver>(config);
    PtyReceiver pty(model, false);
    mapCom1(pty);
    CMarkwell control;
    const Outcome o = runTransfer(control);
    ASSERT_EQ(o.count, 12);
    EXPECT_EQ(o.statuses.last(), QString("Done (12 found)"));
    // Point 9 is one of the two whose frame was damaged, so this reads the copy that was sent
    // again.
    control.setWaypointIndex(9);
    EXPECT_EQ(control.waypoint(), QString("40.450620,-80.028960,1014,WPT9,NOTE 9"));
    EXPECT_EQ(
        pty.withModel([](receiversim::ReceiverModel& m) { return static_cast<GarminReceiver&>(m).naksReceived(); }), 2);
}

TEST_F(EndToEndTest, GarminUpload)
{
    auto model = std::make_shared<GarminReceiver>(GarminReceiver::Config{});
    PtyReceiver pty(model, false);
    mapCom1(pty);
    CMarkwell control;
    // The mode has to be set before the entries are added: in mode 0 they would be ignored, and
    // changing the mode later would clear them.
    control.setMode(1);
    control.AddWaypoint("40.44162,-80.01096,1000,abc,def");
    control.AddWaypoint("-33.86,151.21,30,sydney,harbour");
    control.AddWaypoint("0.5,-0.25,0,x,y");
    const Outcome o = runTransfer(control);
    EXPECT_EQ(o.count, 3);
    EXPECT_EQ(o.statuses.last(), QString("Done (3 written)"));
    pty.withModel([](receiversim::ReceiverModel& m) {
        auto& g = static_cast<GarminReceiver&>(m);
        EXPECT_EQ(g.announcedRecords(), 3);
        EXPECT_TRUE(g.uploadCompleted());
        ASSERT_EQ(g.uploaded().size(), 3);
        // The name starts at byte 48 of the record and ends with a zero byte. It goes out in the
        // case in which it was entered, although the control's getters show capitals. The explicit
        // length 7 keeps the zero in the comparison.
        EXPECT_EQ(g.uploaded()[1].mid(48, 7), QByteArray("sydney\0", 7));
    });
}

TEST_F(EndToEndTest, GarminReceiverThatSendsGarbage)
{
    GarminReceiver::Config config;
    config.garbage = true;
    PtyReceiver pty(std::make_shared<GarminReceiver>(config), false);
    mapCom1(pty);
    CMarkwell control;
    const Outcome o = runTransfer(control);
    // -1 and not -2: the control has to give up by itself and say so, before the timeout of
    // runTransfer.
    EXPECT_EQ(o.count, -1);
    EXPECT_EQ(o.statuses.last(), QString("No GPS Found"));
}

TEST_F(EndToEndTest, MagellanDownloadWithABadChecksumLine)
{
    MagellanReceiver::Config config;
    config.handshakeAtStart = true;
    config.waypointBodies = simdata::magellanBodies(simdata::points(7));
    config.corruptLines = {3};
    PtyReceiver pty(std::make_shared<MagellanReceiver>(config), false);
    mapCom1(pty);
    CMarkwell control;
    const Outcome o = runTransfer(control);
    // All seven arrive although one line was corrupted, so that line was taken again and not
    // skipped.
    EXPECT_EQ(o.count, 7);
    EXPECT_EQ(o.statuses.mid(0, 2), (QStringList{"Searching COM1...", "Magellan SIMMAG, 1.23"}));
    control.setWaypointIndex(3);
    EXPECT_EQ(control.WayName(), QString("WPT3"));
}

// A line cut after the longitude, its checksum right: no waypoint on the wrong side of
// the meridian, and no success reported.
TEST_F(EndToEndTest, MagellanDownloadOfALineWithoutItsLongitudeHemisphere)
{
    MagellanReceiver::Config config;
    config.handshakeAtStart = true;
    config.waypointBodies = simdata::magellanBodies(simdata::points(3));
    // The fields are degrees and minutes: 00753.7120 is 7 + 53.712 / 60 = 7.8952 degrees. Without
    // the E or W after it, the sign of that value is unknown.
    config.waypointBodies[1] = "PMGNWPL,4026.4972,N,00753.7120";
    PtyReceiver pty(std::make_shared<MagellanReceiver>(config), false);
    mapCom1(pty);
    CMarkwell control;
    const Outcome o = runTransfer(control);
    // The one bad line fails the whole download; the two good ones are not reported as a smaller
    // success.
    EXPECT_EQ(o.count, -1);
    EXPECT_TRUE(o.statuses.contains("Error Reading waypoints (102)")) << o.statuses.join('|').toStdString();
}

TEST_F(EndToEndTest, MagellanUploadToAReceiverRefusingEverySecondSentence)
{
    MagellanReceiver::Config config;
    config.handshakeAtStart = true;
    config.rejectEvery = 2;
    auto model = std::make_shared<MagellanReceiver>(config);
    PtyReceiver pty(model, false);
    mapCom1(pty);
    CMarkwell control;
    control.setMode(1);
    for (int i = 0; i < 5; ++i)
        control.AddWaypoint(QString("40.%1,-80.5,100,wp%1,c").arg(i));
    const Outcome o = runTransfer(control);
    const int stored = pty.withModel(
        [](receiversim::ReceiverModel& m) { return int(static_cast<MagellanReceiver&>(m).stored().size()); });
    EXPECT_EQ(stored, 5);
    // The count reported has to be what the receiver really stored. A refused sentence that was
    // sent again must count once, and one that was given up must not count.
    EXPECT_EQ(o.count, stored);
    EXPECT_EQ(o.statuses.last(), QString("Done (5 written)"));
}

TEST_F(EndToEndTest, SilentReceiverIsNotFound)
{
    GarminReceiver::Config config;
    config.silent = true;
    PtyReceiver pty(std::make_shared<GarminReceiver>(config), false);
    mapCom1(pty);
    CMarkwell control;
    const Outcome o = runTransfer(control);
    // The whole list is compared, so a silent port may add no device name or error line between
    // the search and the final result.
    EXPECT_EQ(o.statuses, (QStringList{"Searching COM1...", "No GPS Found"}));
    EXPECT_EQ(o.count, -1);
}

TEST_F(EndToEndTest, DestroyedControlLetsItsPortGoAtOnce)
{
    GarminReceiver::Config config;
    config.silent = true;
    PtyReceiver pty(std::make_shared<GarminReceiver>(config), false);
    mapCom1(pty);
    // Created with new so that the test can destroy it in the middle of a search, while the loop
    // and the simulator live on.
    auto* control = new CMarkwell;
    QEventLoop loop;
    QStringList statuses;
    QObject::connect(control, &CMarkwell::WaypointStatus, &loop, [&](const QString& s) {
        statuses << s;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    control->setComMask(1);
    control->Go();
    loop.exec(); // returns after the tick that opened COM1, before the detection tick
    // A single status shows that the search has opened the port but has not finished, which is the
    // state the deletion is meant to hit.
    ASSERT_EQ(statuses, QStringList{"Searching COM1..."});
    delete control;
    // No event loop has run since: the port must already be free for another control.
    EXPECT_TRUE(platform::serial::TermiosSerialPort::open(pty.slavePath(), 9600));
}

TEST_F(EndToEndTest, DestroyedDuringATransfer)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(20));
    PtyReceiver pty(std::make_shared<GarminReceiver>(config), false);
    mapCom1(pty);
    auto* control = new CMarkwell;
    QEventLoop loop;
    int counts = 0;
    QObject::connect(control, &CMarkwell::WaypointsDownloaded, &loop, [&] { ++counts; });
    QObject::connect(control, &CMarkwell::WaypointStatus, &loop, [&](const QString& s) {
        // This status comes after the fifth of 20 waypoints, so the transfer is well under way.
        // The deletion waits for a timer because deleting the control here would destroy it inside
        // its own signal, with its code still on the stack.
        if (s == "Reading waypoints.")
            QTimer::singleShot(20, &loop, [&] {
                delete control;
                // The loop runs on for 300 ms so that a timer or event left behind by the
                // destroyed control would still fire and show itself.
                QTimer::singleShot(300, &loop, &QEventLoop::quit);
            });
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    control->setComMask(1);
    control->Go();
    loop.exec();
    EXPECT_EQ(counts, 0);
}

} // namespace
