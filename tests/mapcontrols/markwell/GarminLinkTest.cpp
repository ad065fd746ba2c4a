/*
 * Checks the Garmin side of the transfer from single frames up to whole uploads and downloads,
 * without real ports or waits. The frame tests queue raw bytes on a fake port and compare result
 * codes. The detection, download and upload tests mostly run against a simulated receiver behind a
 * FakeReceiverLink, whose Config chooses the faults, and then look at the list, the bytes written
 * and what the receiver counted. One download test scripts the receiver's answers by hand, to
 * place noise exactly before a packet.
 */
#include <gtest/gtest.h>

#include "FakeReceiverLink.h"
#include "GarminReceiver.h"
#include "SimTestData.h"
#include "mapcontrols/markwell/GarminLink.h"
#include "mapcontrols/markwell/GarminRecords.h"

using namespace mapcontrols::markwell;
using receiversim::GarminReceiver;

namespace {

// Takes ints so that values above 127 can stand in the braces without a cast; each is cut to one
// byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

using FakeLink = FakeReceiverLink<GarminReceiver, 9600>;

TEST(GarminPackets, FramingStuffsDleInSizeDataAndChecksum)
{
    // The checksum makes id, size, data and checksum add up to 0 modulo 256: 0xFE + 0x00 needs
    // 0x02. Id and checksum stand before the closing DLE ETX even when there is no data.
    EXPECT_EQ(garmin::FramePacket(254, {}), bytes({0x10, 0xFE, 0x00, 0x02, 0x10, 0x03}));
    // Size 16 and a checksum of 16 are both doubled.
    const QByteArray sixteen(16, '\0');
    // The sum is 0xE0 + 0x10 = 0xF0, so the checksum is 0x10, the value of DLE itself. Left
    // single, it would look like the start of the frame's end.
    const QByteArray framed = garmin::FramePacket(0xE0, sixteen);
    EXPECT_EQ(framed.left(4), bytes({0x10, 0xE0, 0x10, 0x10}));
    EXPECT_EQ(framed.right(4), bytes({0x10, 0x10, 0x10, 0x03}));
}

struct ReceiveCase
{
    const char* what;
    QByteArray wire;
    int result;
};

TEST(GarminPackets, ReceiveResults)
{
    // -1 means the line went quiet before the frame was complete, -2 that the first byte was not
    // DLE, -3 that the framing broke and -4 that only the checksum was wrong. In the checksum case
    // 0x06 + 0x02 + 0xFE + 0x00 leaves 0x06, which needs 0xFA, but 0x00 is sent. In the last case
    // the checksum 0xEE fits, and the 0x55 after it breaks the frame.
    const ReceiveCase cases[] = {
        {"good, stuffed", bytes({0x10, 0xE0, 0x10, 0x10}) + QByteArray(16, '\0') + bytes({0x10, 0x10, 0x10, 0x03}), 0},
        {"silence", {}, -1},
        {"cut short", bytes({0x10, 0x06, 0x02, 0x0A}), -1},
        {"not DLE first", bytes({0x55, 0x06}), -2},
        {"lone DLE", bytes({0x10, 0x06, 0x10, 0x02}), -3},
        {"bad checksum", bytes({0x10, 0x06, 0x02, 0xFE, 0x00, 0x00, 0x10, 0x03}), -4},
        // A data byte lost: the checksum is read as data and the frame's DLE ETX as its checksum.
        {"byte lost", bytes({0x10, 0x06, 0x02, 0x0A, 0xEE, 0x10, 0x03}), -3},
        {"no frame end where the size puts it", bytes({0x10, 0x06, 0x02, 0x0A, 0x00, 0xEE, 0x55, 0x10, 0x03}), -3},
    };
    for (const ReceiveCase& c : cases) {
        platform::serial::FakeClock clock;
        platform::serial::FakeSerialPort port(clock);
        port.queue(c.wire);
        LinkIo io(port);
        QByteArray buffer;
        EXPECT_EQ(garmin::ReceivePacket(io, buffer), c.result) << c.what;
        if (c.result == 0) {
            // The buffer holds DLE, id and size, then the data with the doubled bytes made single
            // again. Checksum and frame end are not kept.
            EXPECT_EQ(buffer.size(), 3 + 16);
            EXPECT_EQ(quint8(buffer[2]), 16);
        }
    }
}

TEST(GarminPackets, ReceivingTheNextPacketSkipsToAFrameStart)
{
    const QByteArray ack = garmin::FramePacket(garmin::kAck, garmin::U16(35));
    // The receive has to give up at some point: the size is one byte, so even a fully doubled
    // frame stays far below the 4000 bytes of noise, and that case ends with -2 although a good
    // ACK follows.
    const ReceiveCase cases[] = {
        {"at once", ack, 0},
        {"after noise", QByteArray("\x55\xAA\x03") + ack, 0},
        // Neither a doubled DLE nor the DLE ETX of a frame's end starts a frame.
        {"after a garbled frame's tail", bytes({0x42, 0x10, 0x10, 0x23, 0x10, 0x03}) + ack, 0},
        {"noise longer than any frame", QByteArray(4000, '\x55') + ack, -2},
        {"silence", {}, -1},
    };
    for (const ReceiveCase& c : cases) {
        platform::serial::FakeClock clock;
        platform::serial::FakeSerialPort port(clock);
        port.queue(c.wire);
        LinkIo io(port);
        QByteArray buffer;
        EXPECT_EQ(garmin::ReceiveNextPacket(io, buffer), c.result) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(buffer, bytes({0x10, garmin::kAck, 2, 35, 0})) << c.what;
        }
    }
}

TEST(GarminDetect, ProtocolArrayDecidesTheFormat)
{
    struct Case
    {
        const char* what;
        QByteArray array;
        int result;
        int format;
    };
    // An entry is three bytes, a tag and a 16-bit number with the low byte first. The "cut entry"
    // case has the tag and the low byte of 108 only, so it must not count as D108.
    auto e = [](char tag, int n) { return QByteArray(1, tag) + GarminReceiver::u16(quint16(n)); };
    const Case cases[] = {
        {"D108", e('L', 1) + e('A', 10) + e('A', 100) + e('D', 108), 2, 108},
        {"D110", e('L', 1) + e('A', 10) + e('A', 100) + e('D', 110), 1, 0},
        {"D153", e('L', 1) + e('A', 10) + e('A', 100) + e('D', 153), 1, 0},
        {"no A010", e('L', 1) + e('A', 100) + e('D', 108), 1, 0},
        {"cut entry", e('L', 1) + e('A', 10) + e('A', 100) + QByteArray("D\x6c"), 1, 0},
    };
    for (const Case& c : cases) {
        GarminReceiver::Config config;
        config.protocolArray = c.array;
        FakeLink link(config);
        const garmin::Detection d = garmin::DetectGarmin(link.io);
        // 2 means a receiver whose waypoint format can be used, 1 a receiver that answered but
        // offers no usable format, and 0 that nothing was found. The device name is filled in for
        // 1 as well.
        EXPECT_EQ(d.result, c.result) << c.what;
        EXPECT_EQ(d.receiverFormat.value_or(0), c.format) << c.what;
        EXPECT_EQ(d.deviceName, QByteArray("SimGPS 1.0"));
    }
}

TEST(GarminDetect, ProductTableWithoutProtocolArray)
{
    struct Case
    {
        int product;
        int version;
        int result;
        int format;
    };
    // Without a protocol array the product number and software version choose the format. Product
    // 77 changes from 101 to 103 between versions 300 and 301, so both sides of that limit are
    // tried. The unlisted product 999 is still found, but with result 1 and format 0.
    for (const Case c : {Case{77, 300, 2, 101}, Case{77, 301, 2, 103}, Case{29, 400, 2, 102}, Case{71, 0, 2, 155},
                         Case{999, 100, 1, 0}}) {
        GarminReceiver::Config config;
        config.productId = quint16(c.product);
        config.softwareVersion = qint16(c.version);
        config.sendProtocolArray = false;
        config.description = "";
        FakeLink link(config);
        const garmin::Detection d = garmin::DetectGarmin(link.io);
        EXPECT_EQ(d.result, c.result) << c.product;
        EXPECT_EQ(*d.receiverFormat, c.format) << c.product;
        EXPECT_EQ(d.deviceName,
                  "Garmin GPS (id: " + QByteArray::number(c.product) + ", v: " + QByteArray::number(c.version) + ")");
    }
}

TEST(GarminDetect, SilenceAndNoiseFindNothing)
{
    // One flag drives both settings, so the first round is a silent receiver and the second one
    // that sends garbage.
    for (bool garbage : {false, true}) {
        GarminReceiver::Config config;
        config.silent = !garbage;
        config.garbage = garbage;
        FakeLink link(config);
        EXPECT_EQ(garmin::DetectGarmin(link.io).result, 0);
    }
}

TEST(GarminDownload, TwelveWaypointsWithProgressAfterTheFifthAndTenth)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(12));
    FakeLink link(config);
    auto context = link.context(108);
    EXPECT_EQ(garmin::DownloadWaypoints(context), 0);
    EXPECT_EQ(link.list.count(), 12);
    // One report comes after every fifth waypoint; the last two of the twelve do not bring a
    // third.
    EXPECT_EQ(link.progressReports, 2);
    const QByteArray wire = link.port.written();
    // Command_Data 7 first; every Wpt_Data is acknowledged by an ACK naming 35.
    EXPECT_TRUE(wire.startsWith(bytes({0x10, 10, 0x02, 0x07, 0x00, 0xED, 0x10, 0x03})));
    // The checksum follows from 6 + 2 + 35 = 43 = 0x2B, which needs 0xD5. Twelve matches mean one
    // ACK for each waypoint, with none missing or doubled.
    EXPECT_EQ(wire.count(bytes({0x10, 6, 0x02, 35, 0x00, 0xD5, 0x10, 0x03})), 12);
    // The list keeps the packet with its DLE, id and size in front, so it has to go through
    // PacketDataOf before DecodeRecord can read the fields.
    const QByteArray first = link.list.at(0)->payload;
    EXPECT_EQ(quint8(first[0]), 0x10);
    EXPECT_EQ(quint8(first[1]), 35);
    EXPECT_EQ(garmin::DecodeRecord(108, garmin::PacketDataOf(first)).name, QByteArray("WPT0"));
}

struct FaultCase
{
    const char* what;
    GarminReceiver::Fault fault;
};

class DamagedWaypointPackets : public testing::TestWithParam<FaultCase>
{
};

// A bad checksum, a frame that lost a byte on the line (noise after it) and a record
// shorter than its type's layout are each refused with a NAK and received again.
TEST_P(DamagedWaypointPackets, AreNakedAndReceivedAgain)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(6));
    // The keys are record positions counted from 0. The first record is hit to cover the very
    // first receive, and a later one to cover a list that already holds entries. Each fault
    // happens once, which makes two NAKs.
    config.faultOnce = {{0, GetParam().fault}, {3, GetParam().fault}};
    FakeLink link(config);
    auto context = link.context(108);
    EXPECT_EQ(garmin::DownloadWaypoints(context), 0);
    ASSERT_EQ(link.list.count(), 6);
    EXPECT_EQ(link.model->naksReceived(), 2);
    for (int i = 0; i < 6; ++i) {
        const DecodedWaypoint w = garmin::DecodeRecord(108, garmin::PacketDataOf(link.list.at(i)->payload));
        EXPECT_EQ(w.name, "WPT" + QByteArray::number(i));
        // Position 3 must give -80.01096 - 0.006 = -80.01696. A damaged copy kept by mistake, or a
        // record stored twice, would shift or spoil a value here.
        EXPECT_NEAR(w.longitude, -80.01096 - i * 0.002, 1e-6);
    }
}

// Damaged every time: the download ends with 5 after five receives, four NAKs.
TEST_P(DamagedWaypointPackets, EndTheDownloadWhenTheyStayDamaged)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(3));
    config.faultAlways = {{1, GetParam().fault}};
    FakeLink link(config);
    auto context = link.context(108);
    EXPECT_EQ(garmin::DownloadWaypoints(context), 5);
    // Record 0 arrived whole before the damaged one and stays in the list. The fifth bad receive
    // ends the download and is not answered with a NAK, hence four.
    EXPECT_EQ(link.list.count(), 1);
    EXPECT_EQ(link.model->naksReceived(), 4);
}

// The text becomes part of the test name, where GoogleTest allows letters and digits but no
// spaces, so these names are written without them.
INSTANTIATE_TEST_SUITE_P(Faults, DamagedWaypointPackets,
                         testing::Values(FaultCase{"BadChecksum", GarminReceiver::Fault::BadChecksum},
                                         FaultCase{"LostFraming", GarminReceiver::Fault::LostFraming},
                                         FaultCase{"CutRecord", GarminReceiver::Fault::CutRecord}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(GarminDownload, RecordsShorterThanTheirLayoutAreRefusedForEveryType)
{
    for (const int type : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 150, 151, 152, 154, 155}) {
        const QByteArray whole = *garmin::EncodeRecord(type, Waypoint{1, -7.8952, 3, "A", "B"});
        GarminReceiver::Config config;
        // One byte less than the fixed part is the longest record that is still too short. The
        // whole record behind it must not be reached, because the receiver keeps sending the short
        // one until the tries run out.
        config.records = {whole.left(garmin::FixedRecordSize(type) - 1), whole};
        config.recordType = type;
        FakeLink link(config);
        auto context = link.context(type);
        EXPECT_EQ(garmin::DownloadWaypoints(context), 5) << type;
        EXPECT_EQ(link.list.count(), 0) << type;
    }
}

TEST(GarminDownload, FailureNumbers)
{
    struct Case
    {
        const char* what;
        GarminReceiver::Config config;
        int error;
    };
    GarminReceiver::Config silent;
    silent.silent = true;
    const Case cases[] = {{"silent", silent, 1}};
    for (const Case& c : cases) {
        FakeLink link(c.config);
        auto context = link.context(108);
        EXPECT_EQ(garmin::DownloadWaypoints(context), c.error) << c.what;
    }
}

// A receiver that never ends its list: the download reports progress (where the host
// repaints and cancel is honoured) up to the full list, then ends with an error.
TEST(GarminDownload, AnEndlessListEndsWithAnErrorAtTheCap)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(7));
    config.endless = true;
    FakeLink link(config);
    auto context = link.context(108);
    EXPECT_EQ(garmin::DownloadWaypoints(context), garmin::kErrorListFull);
    EXPECT_EQ(link.list.count(), WaypointList::kMaxCount);
    // The cap is 65535, and a report after every fifth waypoint makes 13107 of them.
    EXPECT_EQ(link.progressReports, WaypointList::kMaxCount / 5);
}

TEST(GarminDownload, AnEndlessListCanBeCancelled)
{
    GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(7));
    config.endless = true;
    FakeLink link(config);
    auto context = link.context(108);
    // The first 99 calls return true and the 100th returns false. With one call per five
    // waypoints, the download stops at 100 * 5 = 500, and those stay in the list.
    context.progress = [&] { return ++link.progressReports < 100; };
    EXPECT_EQ(garmin::DownloadWaypoints(context), kTransferCancelled);
    EXPECT_EQ(link.list.count(), 500);
}

TEST(GarminDownload, ABadFirstByteOnTheFirstTryIsReceivedAgainWithoutANak)
{
    const QByteArray wpt = garmin::FramePacket(35, *garmin::EncodeRecord(108, Waypoint{1, 2, 3, "A", "B"}));
    QByteArray badSum = wpt;
    // Offset 3 is the first data byte, after DLE, id and size. The framing stays whole, so the
    // packet fails on its checksum and on nothing else.
    badSum[3] = 0x01; // a data byte changed: the checksum no longer fits
    struct Case
    {
        const char* what;
        QByteArray beforeWaypoint;
        int naks;
    };
    // Noise before the first packet is simply read past and costs no NAK. In the second case the
    // bad packet costs one, and the noise that follows it must not add another.
    const Case cases[] = {
        {"noise first", QByteArray("\x55"), 0},
        {"bad checksum, then noise", badSum + QByteArray("\x55"), 1},
    };
    for (const Case& c : cases) {
        platform::serial::FakeClock clock;
        int naks = 0;
        // Plays the receiver for each frame the host writes: the command brings an ACK and the
        // Records packet, the ACK for Records brings the waypoint, and the ACK for the waypoint
        // brings the end of the transfer. A NAK is only counted, since the good copy is already
        // queued behind the bad bytes.
        platform::serial::FakeSerialPort port(clock, [&](const QByteArray& w, platform::serial::FakeSerialPort& p) {
            // Byte 1 of the frame is its id. Byte 3 is the low byte of the id that an ACK or NAK
            // names.
            const quint8 id = quint8(w[1]);
            const quint8 named = w.size() > 3 ? quint8(w[3]) : 0;
            if (id == garmin::kCommandData)
                p.queue(garmin::FramePacket(garmin::kAck, garmin::U16(10))
                        + garmin::FramePacket(garmin::kRecords, garmin::U16(1)));
            else if (id == garmin::kAck && named == garmin::kRecords)
                p.queue(c.beforeWaypoint + wpt);
            else if (id == garmin::kAck && named == garmin::kWptData)
                p.queue(garmin::FramePacket(garmin::kXferCmplt, garmin::U16(7)));
            else if (id == garmin::kNak && named == garmin::kWptData)
                ++naks;
        });
        LinkIo io(port);
        WaypointList list;
        TransferContext context{io, list, 108, [] { return true; }};
        EXPECT_EQ(garmin::DownloadWaypoints(context), 0) << c.what;
        EXPECT_EQ(list.count(), 1) << c.what;
        EXPECT_EQ(naks, c.naks) << c.what;
    }
}

TEST(GarminUpload, RecordsThenWaypointsThenTransferComplete)
{
    FakeLink link;
    for (const char* text : {"40.44162,-80.01096,1000,summitpeak,top", "1,2,3,b,c", "4,5,6,d,e"})
        link.list.append({text, false});
    auto context = link.context(100);
    const UploadResult r = garmin::UploadWaypoints(context);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.written, 3);
    EXPECT_EQ(link.model->announcedRecords(), 3);
    EXPECT_TRUE(link.model->uploadCompleted());
    EXPECT_EQ(link.model->uploaded().size(), 3);
    // The name field of format 100 has room for six characters, so "summitpeak" is cut to
    // "summit".
    EXPECT_EQ(link.model->uploaded()[0].left(6), QByteArray("summit"));
    EXPECT_EQ(link.model->hostPacketIds(), (QList<int>{27, 35, 35, 35, 12}));
    EXPECT_EQ(link.progressReports, 1);
    // Records carries 3 and Xfer_Cmplt the waypoint command 7, checksums included.
    EXPECT_TRUE(link.port.written().startsWith(bytes({0x10, 27, 0x02, 0x03, 0x00, 0xE0, 0x10, 0x03})));
    // The checksums follow the same rule as on receiving: 27 + 2 + 3 = 0x20 needs 0xE0, and 12 + 2
    // + 7 = 0x15 needs 0xEB.
    EXPECT_TRUE(link.port.written().endsWith(bytes({0x10, 12, 0x02, 0x07, 0x00, 0xEB, 0x10, 0x03})));
}

TEST(GarminUpload, FailureNumbers)
{
    struct Case
    {
        const char* what;
        int format;
        bool silent;
        std::set<int> nak;
        int error;
    };
    // The refused position counts from 0, so {1} lets the first waypoint through and stops at the
    // second with error 4. Format 110 has no encoder and ends with 10, although the receiver would
    // answer.
    const Case cases[] = {
        {"silent", 108, true, {}, 1},
        {"second waypoint refused", 108, false, {1}, 4},
        {"no encoder", 110, false, {}, 10},
    };
    for (const Case& c : cases) {
        GarminReceiver::Config config;
        config.silent = c.silent;
        config.nakUploads = c.nak;
        FakeLink link(config);
        link.list.append({"1,2,3,a,b", false});
        link.list.append({"1,2,3,c,d", false});
        auto context = link.context(c.format);
        EXPECT_EQ(garmin::UploadWaypoints(context).error, c.error) << c.what;
    }
}

TEST(GarminUpload, EmptyListSendsNothing)
{
    FakeLink link;
    auto context = link.context(108);
    EXPECT_EQ(garmin::UploadWaypoints(context).error, 0);
    // Not even the Records packet goes out, so the receiver is never told of a transfer of zero
    // waypoints, and the result is still 0.
    EXPECT_TRUE(link.port.written().isEmpty());
}

} // namespace
