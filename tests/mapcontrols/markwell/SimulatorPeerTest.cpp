// The receiver simulators are first checked against an independent host, gpsbabel:
// what gpsbabel downloads from them and uploads to them must be right before the
// simulators may judge our own host.
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GarminReceiver.h"
#include "MagellanReceiver.h"
#include "PtyReceiver.h"
#include "SimTestData.h"
#include "support/OutsideTools.h"

namespace {

using receiversim::GarminReceiver;
using receiversim::MagellanReceiver;
using receiversim::PtyReceiver;

bool haveGpsbabel()
{
    // Searches the directories of PATH; an empty result means that the program is absent.
    return !QStandardPaths::findExecutable("gpsbabel").isEmpty();
}

// Runs gpsbabel with a time-out; its output and error text.
QString runGpsbabel(const QStringList& args, int* exitCode)
{
    const testkit::ToolRun run = testkit::RunTool(QStringLiteral("gpsbabel"), args, 20000);
    *exitCode = run.exitCode;
    // Error output is joined to the normal output because the text serves as the message of a
    // failed check. The prefix tells a run that was stopped from one that failed by itself.
    return (run.finished ? QString() : QStringLiteral("time-out: ")) + QString::fromLocal8Bit(run.out + run.err);
}

// The three points cover the signs: north and west, south and east, and one with less than a
// degree in both directions, where the sign cannot hang on the degrees. The altitudes are in
// metres; 365.760 is 1200 feet.
const char* kGpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
<wpt lat="40.441620" lon="-80.010960"><ele>365.760</ele><name>ALPHA</name><cmt>FIRST ONE</cmt></wpt>
<wpt lat="-33.860000" lon="151.210000"><ele>10.000</ele><name>BRAVO</name><cmt>SECOND</cmt></wpt>
<wpt lat="0.500000" lon="-0.250000"><ele>0.000</ele><name>CHARLIE</name><cmt>THIRD</cmt></wpt>
</gpx>
)";

struct GpxPoint
{
    double lat, lon;
    QString name;
};

// Reads just what the tests compare and is no general GPX reader: it relies on lat standing before
// lon and on each point having a name.
QList<GpxPoint> readGpx(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    QList<GpxPoint> out;
    // The dot must also match line breaks, as the name may stand on a later line than the
    // coordinates. The shortest match stops at the first name after them.
    static const QRegularExpression wpt(R"re(<wpt lat="([-0-9.]+)" lon="([-0-9.]+)">.*?<name>([^<]*)</name>)re",
                                        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = wpt.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return out;
}

class SimulatorPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests need no check of
        // their own.
        if (!haveGpsbabel())
            GTEST_SKIP() << "gpsbabel is not installed";
        ASSERT_TRUE(dir.isValid());
        gpxIn = dir.filePath("in.gpx");
        QFile f(gpxIn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kGpx);
    }
    // gpsbabel reads the waypoints from a receiver simulator: they must be the ones it holds.
    void expectGpsbabelDownloads(std::shared_ptr<receiversim::ReceiverModel> model, const char* format,
                                 const QList<simdata::Point>& pts, double toleranceDeg)
    {
        PtyReceiver pty(std::move(model), false);
        // A failed ASSERT leaves only this helper and not the calling test, so the tests that use
        // it call it as their last step.
        ASSERT_TRUE(pty.ok());
        int exitCode = 0;
        const QString out = dir.filePath("out.gpx");
        const QString log = runGpsbabel({"-w", "-i", format, "-f", pty.slavePath(), "-o", "gpx", "-F", out}, &exitCode);
        ASSERT_EQ(exitCode, 0) << log.toStdString();
        const QList<GpxPoint> got = readGpx(out);
        // The counts must agree before the loop indexes both lists; the log shows what gpsbabel
        // said if they do not.
        ASSERT_EQ(got.size(), pts.size()) << log.toStdString();
        for (int i = 0; i < pts.size(); ++i) {
            EXPECT_NEAR(got[i].lat, pts[i].latitude, toleranceDeg);
            EXPECT_NEAR(got[i].lon, pts[i].longitude, toleranceDeg);
            EXPECT_EQ(got[i].name, QString::fromLatin1(pts[i].name));
        }
    }

    QTemporaryDir dir;
    QString gpxIn;
};

TEST_F(SimulatorPeerTest, GpsbabelDownloadsFromGarminSimulator)
{
    const auto pts = simdata::points(4);
    GarminReceiver::Config config;
    config.records = simdata::d108Records(pts);
    // Garmin stores coordinates in steps of about 8.4e-8 degrees, so a tolerance of 1e-6 leaves
    // room only for the rounding in the GPX text.
    expectGpsbabelDownloads(std::make_shared<GarminReceiver>(config), "garmin", pts, 1e-6);
}

TEST_F(SimulatorPeerTest, GpsbabelUploadsToGarminSimulator)
{
    GarminReceiver::Config config;
    // The test keeps its own share of the model and also reads it through withModel, after
    // gpsbabel has ended.
    auto model = std::make_shared<GarminReceiver>(config);
    PtyReceiver pty(model, false);
    ASSERT_TRUE(pty.ok());
    int exitCode = 0;
    const QString log = runGpsbabel({"-w", "-i", "gpx", "-f", gpxIn, "-o", "garmin", "-F", pty.slavePath()}, &exitCode);
    ASSERT_EQ(exitCode, 0) << log.toStdString();
    pty.withModel([](receiversim::ReceiverModel& m) {
        // The cast is sound because this test built the model as a GarminReceiver.
        auto& g = static_cast<GarminReceiver&>(m);
        // The receiver is told the number of records in advance. That number, the end of the
        // transfer and the records themselves are checked separately, since an upload broken off
        // could still satisfy one of them.
        EXPECT_EQ(g.announcedRecords(), 3);
        EXPECT_TRUE(g.uploadCompleted());
        const QList<QByteArray> records = g.uploaded();
        ASSERT_EQ(records.size(), 3);
        // D108: the name at offset 48, the latitude in semicircles at 24.
        EXPECT_EQ(records[0].mid(48, 5), QByteArray("ALPHA"));
        // Built from the low byte up. Each byte passes through quint8 because a negative char
        // would spread its sign over the higher bits, and the shifts are done unsigned; the final
        // cast restores the sign of the southern latitude.
        const qint32 lat = qint32(quint32(quint8(records[1][24])) | quint32(quint8(records[1][25])) << 8
                                  | quint32(quint8(records[1][26])) << 16 | quint32(quint8(records[1][27])) << 24);
        // One semicircle is 180 / 2^31 degrees, and 2^31 is 2147483648.
        EXPECT_NEAR(lat * 180.0 / 2147483648.0, -33.86, 1e-6);
    });
}

TEST_F(SimulatorPeerTest, GpsbabelDownloadsFromMagellanSimulator)
{
    const auto pts = simdata::points(3);
    MagellanReceiver::Config config;
    config.waypointBodies = simdata::magellanBodies(pts);
    // The wider tolerance follows from the sentence format: minutes with four decimals have a step
    // of 0.0001 / 60, about 1.7e-6 degrees.
    expectGpsbabelDownloads(std::make_shared<MagellanReceiver>(config), "magellan", pts, 2e-6);
}

TEST_F(SimulatorPeerTest, GpsbabelUploadsToMagellanSimulator)
{
    MagellanReceiver::Config config;
    auto model = std::make_shared<MagellanReceiver>(config);
    PtyReceiver pty(model, false);
    ASSERT_TRUE(pty.ok());
    int exitCode = 0;
    const QString log
        = runGpsbabel({"-w", "-i", "gpx", "-f", gpxIn, "-o", "magellan", "-F", pty.slavePath()}, &exitCode);
    ASSERT_EQ(exitCode, 0) << log.toStdString();
    pty.withModel([](receiversim::ReceiverModel& m) {
        const QList<QByteArray> stored = static_cast<MagellanReceiver&>(m).stored();
        // The sentences gpsbabel sent are printed on a failure, because the count alone would not
        // show which of them was refused or malformed.
        EXPECT_EQ(stored.size(), 3) << static_cast<MagellanReceiver&>(m).hostSentences().join("\n").constData();
        if (stored.size() == 3) {
            // .44162 degrees is 26.4972 minutes. The last digit is left out, as it depends on
            // whether the sender rounds or cuts.
            EXPECT_TRUE(stored[0].startsWith("PMGNWPL,4026.497")) << stored[0].constData();
            // 151.21 degrees is 151 degrees and 12.6 minutes. The S before it belongs to the
            // latitude, so this one text checks the southern sign and the three-digit degrees
            // together.
            EXPECT_TRUE(stored[1].contains(",S,15112.6")) << stored[1].constData();
            EXPECT_TRUE(stored[2].contains("CHARLIE"));
        }
    });
}

} // namespace
