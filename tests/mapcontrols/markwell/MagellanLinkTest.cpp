/*
 * Runs the Magellan detection, download and upload routines against a simulated receiver on a fake
 * serial port and a fake clock, so that waits cost no real time and can be checked to the
 * millisecond. A test sets up a receiver configuration, builds a link from it and calls one
 * routine on the link's io or on a context made from the link. It then checks the returned error
 * number together with what the link recorded: the waypoint list, the progress reports, the bytes
 * written and the receiver's own store. The line reader is tested apart from the receiver, on
 * bytes queued directly into a port.
 */
#include <gtest/gtest.h>

#include "FakeReceiverLink.h"
#include "MagellanReceiver.h"
#include "SimTestData.h"
#include "mapcontrols/markwell/MagellanLink.h"
#include "mapcontrols/markwell/MagellanSentences.h"

using namespace mapcontrols::markwell;
using receiversim::MagellanReceiver;

namespace {

using FakeLink = FakeReceiverLink<MagellanReceiver, 4800>;

TEST(MagellanDetect, FindsTheReceiverAndNamesIt)
{
    FakeLink link;
    // Detection sends HANDON and then VERSION. A version line such as $PMGNVER,19,1.23,SIMMAG
    // gives the device name with the description first and the version number after it.
    const magellan::Detection d = magellan::DetectMagellan(link.io);
    EXPECT_TRUE(d.found);
    EXPECT_EQ(d.deviceName, QByteArray("Magellan SIMMAG, 1.23"));
    EXPECT_TRUE(link.port.written().startsWith("$PMGNCMD,HANDON*70\r\n$PMGNCMD,VERSION*28\r\n"));
    // The receiver does not answer HANDON: that wait is the one time-out detection ignores.
    EXPECT_EQ(link.clock.nowMs, LinkIo::kByteTimeoutMs);
}

TEST(MagellanDetect, LowerCaseChecksumSilenceAndNoiseAreNotRecognised)
{
    struct Case
    {
        const char* what;
        bool lower, silent, garbage;
    };
    // Each case switches on one fault only. The lower case one differs from a good answer just in
    // the case of a checksum letter, which shows that the comparison is exact.
    for (const Case c : {Case{"lower case", true, false, false}, Case{"silent", false, true, false},
                         Case{"garbage", false, false, true}}) {
        MagellanReceiver::Config config;
        config.lowerCaseVersionChecksum = c.lower;
        config.description = "SIMMAGX"; // its version line's checksum is 2B: a letter to lower
        config.silent = c.silent;
        config.garbage = c.garbage;
        FakeLink link(config);
        EXPECT_FALSE(magellan::DetectMagellan(link.io).found) << c.what;
    }
}

TEST(MagellanDownload, SevenWaypointsEndedByAnotherSentence)
{
    MagellanReceiver::Config config;
    config.handshakeAtStart = true;
    config.waypointBodies = simdata::magellanBodies(simdata::points(7));
    // One damaged line must cost no entry and shift none: the list still ends up with seven, and
    // index 2 holds WPT2.
    config.corruptLines = {2};
    FakeLink link(config);
    auto context = link.context(magellan::kReceiverFormat);
    EXPECT_EQ(magellan::DownloadWaypoints(context), 0);
    ASSERT_EQ(link.list.count(), 7);
    // Progress is reported once for every five waypoints, so seven give one report.
    EXPECT_EQ(link.progressReports, 1);
    EXPECT_TRUE(link.list.at(6)->payload.startsWith("$PMGNWPL,"));
    EXPECT_TRUE(link.list.at(6)->payload.endsWith("\r\n"));
    const DecodedWaypoint third = magellan::DecodeWaypointLine(link.list.at(2)->payload);
    EXPECT_EQ(third.name, QByteArray("WPT2"));
    EXPECT_NEAR(third.latitude, 40.44362, 1e-6);
}

TEST(MagellanDownload, SilenceGivesItsNumbers)
{
    MagellanReceiver::Config config;
    config.silent = true;
    FakeLink link(config);
    auto context = link.context(magellan::kReceiverFormat);
    // 100 is the error number for a receiver that does not answer; the cut lines below give 102
    // instead.
    EXPECT_EQ(magellan::DownloadWaypoints(context), 100);
}

struct CutLineCase
{
    const char* what;
    // Written without the leading $ and the checksum. The simulator frames it, so the checksum
    // fits the shortened text and only the missing fields can cause an error.
    QByteArray body; // the second waypoint's sentence body
    int error;
};

class CutWaypointLines : public testing::TestWithParam<CutLineCase>
{
};

// A line cut short keeps its checksum right; without a whole position it is a receive
// error, while a missing name, comment or altitude still reads as empty or 0.
TEST_P(CutWaypointLines, NeedBothCoordinatesWithTheirHemispheres)
{
    MagellanReceiver::Config config;
    config.handshakeAtStart = true;
    // The first waypoint is whole and the second is the one under test. The count therefore tells
    // the results apart: 2 when the cut line is accepted, 1 when it is refused and the entry
    // before it stays in the list.
    config.waypointBodies = {simdata::magellanBodies(simdata::points(1))[0], GetParam().body};
    FakeLink link(config);
    auto context = link.context(magellan::kReceiverFormat);
    EXPECT_EQ(magellan::DownloadWaypoints(context), GetParam().error);
    EXPECT_EQ(link.list.count(), GetParam().error == 0 ? 2 : 1);
}

// The case's text becomes part of the test's name, so it must be unique in this list and made of
// letters and digits only; spaces or punctuation are not allowed in such names.
INSTANTIATE_TEST_SUITE_P(
    Lines, CutWaypointLines,
    testing::Values(CutLineCase{"LongitudeHemisphereMissing", "PMGNWPL,4026.4972,N,00753.7120", 102},
                    CutLineCase{"LongitudeMissing", "PMGNWPL,4026.4972,N", 102},
                    CutLineCase{"LatitudeHemisphereEmpty", "PMGNWPL,4026.4972,,00753.7120,W", 102},
                    CutLineCase{"HemisphereNotALetterOfIt", "PMGNWPL,4026.4972,N,00753.7120,X", 102},
                    CutLineCase{"CoordinateNotANumber", "PMGNWPL,40x6.4972,N,00753.7120,W", 102},
                    CutLineCase{"OnlyThePosition", "PMGNWPL,4026.4972,N,00753.7120,W", 0},
                    CutLineCase{"PositionAndName", "PMGNWPL,4026.4972,N,00753.7120,W,,,WEST", 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MagellanDownload, AWholePositionWithoutTheRestReadsAsEmptyAndZero)
{
    // The fields are degrees and minutes run together: 00753.7120 is 7 degrees and 53.7120
    // minutes, 7 + 53.7120 / 60 = 7.8952, negative because of the W.
    const DecodedWaypoint w
        = magellan::DecodeWaypointLine(MagellanReceiver::sentence("PMGNWPL,4026.4972,N,00753.7120,W"));
    EXPECT_NEAR(w.longitude, -7.8952, 1e-6);
    EXPECT_EQ(w.altitudeFeet, 0);
    EXPECT_TRUE(w.name.isEmpty());
}

TEST(MagellanDownload, AnEndlessListEndsWithAnErrorAtTheCap)
{
    MagellanReceiver::Config config;
    config.handshakeAtStart = true;
    // The simulator never ends its list, so only the cap on the waypoint list can stop the
    // download. The entries received up to then are kept, and the error tells the caller that the
    // list is not complete.
    config.endless = true;
    config.waypointBodies = simdata::magellanBodies(simdata::points(3));
    FakeLink link(config);
    auto context = link.context(magellan::kReceiverFormat);
    EXPECT_EQ(magellan::DownloadWaypoints(context), magellan::kErrorListFull);
    EXPECT_EQ(link.list.count(), WaypointList::kMaxCount);
    EXPECT_EQ(link.progressReports, WaypointList::kMaxCount / 5);
}

TEST(MagellanLines, OverlongLinesAreCutAndNoiseWithoutLineBreaksEnds)
{
    platform::serial::FakeClock clock;
    platform::serial::FakeSerialPort port(clock);
    // 510 bytes before the line feed still fit whole; one more and the line is cut.
    const QByteArray fits = "$" + QByteArray(508, 'w') + "\r\n";
    const QByteArray tooLong = "$" + QByteArray(509, 'v') + "\r\n";
    // Five inputs in a row on one port: what a call leaves unread is what the next one starts
    // with, so the order of the reads below matters.
    port.queue(fits + tooLong + "$" + QByteArray(700, 'x') + "\r\n$NEXT*00\r\n" + QByteArray(20000, 'y'));
    LinkIo io(port);
    QByteArray line;
    ASSERT_EQ(magellan::ReadLine(io, line), 0);
    EXPECT_EQ(line, fits);
    EXPECT_EQ(line.size(), magellan::kMaxLine);
    ASSERT_EQ(magellan::ReadLine(io, line), 0);
    // The cut line comes back without its line feed. The rest of it is thrown away up to the line
    // feed, otherwise the next read would start with a leftover piece instead of the next $.
    EXPECT_EQ(line, tooLong.left(magellan::kMaxLine));
    ASSERT_EQ(magellan::ReadLine(io, line), 0);
    EXPECT_EQ(line, "$" + QByteArray(510, 'x'));
    ASSERT_EQ(magellan::ReadLine(io, line), 0);
    EXPECT_EQ(line, QByteArray("$NEXT*00\r\n"));
    // 20000 bytes without a line feed must end in an error and not in an endless read, and the
    // buffer must stay within its limit meanwhile.
    EXPECT_EQ(magellan::ReadLine(io, line), -1);
    EXPECT_LE(line.size(), magellan::kMaxLine);
}

// written is the count the upload reports, and stored is what the simulator really kept. The two
// are checked separately so that a sentence sent but refused cannot pass as written.
struct UploadCase
{
    const char* what;
    int rejectEvery;
    bool silent;
    int error;
    int written;
    int stored;
};

TEST(MagellanUpload, CountsOnlyWhatTheReceiverAcknowledged)
{
    // A refusal is not an error by itself. With every second sentence refused, resending still
    // brings all four across; with all of them refused the upload ends with error 0 and written 0,
    // so a caller must look at written as well. Only silence gives an error number, 100.
    const UploadCase cases[] = {
        {"all acknowledged", 0, false, 0, 4, 4},
        {"every second refused, resent", 2, false, 0, 4, 4},
        {"every sentence refused", 1, false, 0, 0, 0},
        {"no answer", 0, true, 100, 0, 0},
    };
    for (const UploadCase& c : cases) {
        MagellanReceiver::Config config;
        config.handshakeAtStart = true;
        config.rejectEvery = c.rejectEvery;
        config.silentOnUpload = c.silent;
        FakeLink link(config);
        // An entry holds the host's text form: latitude, longitude, feet, name and comment. The
        // upload turns it into a sentence.
        for (int i = 0; i < 4; ++i)
            link.list.append({"40.44162,-80.01096,1200,abc" + QByteArray::number(i) + ",def", false});
        auto context = link.context(magellan::kReceiverFormat);
        const UploadResult r = magellan::UploadWaypoints(context);
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.written, c.written) << c.what;
        EXPECT_EQ(link.model->stored().size(), c.stored) << c.what;
    }
}

TEST(MagellanUpload, SendsExactlyTheWaypointSentences)
{
    MagellanReceiver::Config config;
    config.handshakeAtStart = true;
    FakeLink link(config);
    link.list.append({"40.44162,-80.01096,1200,abc,def", false});
    link.list.append({"-0.5,-80.5,0,x,y", false});
    auto context = link.context(magellan::kReceiverFormat);
    EXPECT_EQ(magellan::UploadWaypoints(context).written, 2);
    // The whole output is compared, so a handshake or any other extra byte sent by the upload
    // would fail here. The first sentence is spelled out with its checksum, while the second
    // relies on FrameSentence.
    EXPECT_EQ(link.port.written(),
              QByteArray("$PMGNWPL,4026.4972,N,08000.6575,W,1200,F,abc,def,a*78\r\n")
                  + magellan::FrameSentence("PMGNWPL,0030.0000,S,08030.0000,W,0,F,x,y,a"));
}

} // namespace
