// The GPS tagging window as a user of a fresh account drives it: the waypoint control is
// created by program identifier (registered from the program folder on first use), three
// waypoints come from the Garmin receiver simulator on a pseudo-terminal mapped to COM1,
// and the picked one is written as keywords into camera-like JPEGs.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "GarminReceiver.h"
#include "PhotoappsFixtures.h"
#include "PtyReceiver.h"
#include "SimTestData.h"
#include "photoapps/gpstag/frmApplicationAddGPS.h"
#include "platform/component/ComponentRegistry.h"
#include "platform/serial/ComPortMap.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageBoxes.h"
#include "support/ImagingFixtures.h"
#include "support/TagOracle.h"

using namespace photoapps;

namespace {

// The entropy-coded image data of a JPEG: a metadata-only write leaves these bytes as they
// were; a re-encode would not.
QByteArray scanData(const QString& path)
{
    return fixtures::JpegScanData(fixtures::ReadAll(path));
}

// Every tag besides the description and what follows the file's size.
QStringList otherTags(const QString& path)
{
    return testkit::TagsBesides(path, {"File:*", "IFD0:ImageDescription", "*Offset*"});
}

QString description(const QString& path)
{
    return RunTool("exiftool", {"-b", "-IFD0:ImageDescription", path});
}

// A JPEG as a camera leaves it: its own EXIF block with maker, model, date and position,
// written by an encoder other than ours.
QString cameraJpeg(const QString& folder, const QString& name)
{
    const QString path = folder + "/" + name;
    RunTool("convert", {"-size", "320x240", "plasma:fractal", "-seed", "7", "-quality", "88", path});
    RunTool("exiftool",
            {"-q", "-overwrite_original", "-Make=Kestrel", "-Model=K-10", "-DateTimeOriginal=2019:06:21 18:30:00",
             "-GPSLatitude=40.1", "-GPSLatitudeRef=N", path});
    return path;
}

// Waits for the window's download to end; its count, or -2 when none came in time.
int awaitDownload(gpstag::frmApplicationAddGPS& window)
{
    int count = -2;
    QEventLoop loop;
    QObject::connect(&window, &gpstag::frmApplicationAddGPS::downloadEnded, &loop, [&](int n) {
        count = n;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    window.CmdGetWayPts_Click();
    loop.exec();
    return count;
}

TEST(GpsDownload, ThreeWaypointsFromTheReceiverPickedAndWrittenIntoJpegs)
{
    QTemporaryDir dir;
    receiversim::GarminReceiver::Config config;
    config.records = simdata::d108Records(simdata::points(3));
    receiversim::PtyReceiver pty(std::make_shared<receiversim::GarminReceiver>(config), false);
    ASSERT_TRUE(pty.ok());
    platform::SettingsStore::forApplication(platform::serial::ComPortMap::kApplicationKey)
        .set(platform::serial::ComPortMap::kSection, "COM1", pty.slavePath());
    const QString registry = platform::component::ComponentRegistry::defaultFilePath();
    ASSERT_FALSE(QFile::exists(registry)) << "a fresh account has no registry yet";

    FakeMainWindow main;
    main.listed = {cameraJpeg(dir.path(), "camera.jpg"),
                   WriteTaggedJpeg(dir.path(), "ours.jpg", 200, 150, "Name=Ann\r\nLat=1\r\n")};
    std::vector<QStringList> tagsBefore;
    std::vector<QByteArray> scansBefore;
    for (const QString& photo : main.listed) {
        tagsBefore.push_back(otherTags(photo));
        ASSERT_TRUE(tagsBefore.back().join('\n').contains("DateTimeOriginal")) << photo.toStdString();
        scansBefore.push_back(scanData(photo));
        ASSERT_FALSE(scansBefore.back().isEmpty()) << photo.toStdString();
    }
    const QString pixelsBefore = RunTool("identify", {"-format", "%#", main.listed[0]});

    platform::SettingsStore store(dir.filePath("s.ini"));
    platform::ScriptedMessageBoxes boxes;
    auto* window = new gpstag::frmApplicationAddGPS(
        main, {"Lumora", main.listed[0], dir.path() + "/", LUMORA_PROGRAM_DIR, registry}, store);
    EXPECT_TRUE(fixtures::ReadAll(registry).contains("[Quorvel.Waypoint]")) << "registered from the program folder";

    ASSERT_EQ(awaitDownload(*window), 3) << window->statusText().toStdString();
    EXPECT_EQ(window->statusText(), QString("Done (3 found)"));
    QTreeWidget* list = window->waypointList();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // Metres on the receiver, whole feet in the list: 301 m is 987.5 feet.
    const QStringList row1 = {list->topLevelItem(1)->text(0), list->topLevelItem(1)->text(1),
                              list->topLevelItem(1)->text(2), list->topLevelItem(1)->text(3)};
    EXPECT_EQ(row1, (QStringList{"WPT1", "40.44262", "-80.01296", "988"}));

    list->setCurrentItem(list->topLevelItem(1));
    window->cmdSelectedWaypointAdd_Click();
    gpstag::GpsBoxes picked = window->boxes();
    picked.txtComment = "Point\r\nState=PA"; // a pasted line break never forges a keyword line
    window->setBoxes(picked);
    window->cmdAddTags_Click();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(window->lastReport().processed, 2);
    window->close();

    const QString written = "Waypoint=WPT1\r\nLat=40.44262\r\nLong=-80.01296\r\nElevation=988\r\n"
                            "GPS_Comment=Point  State=PA\r\n";
    EXPECT_EQ(description(main.listed[0]), written);
    EXPECT_EQ(description(main.listed[1]),
              "Name=Ann\r\nLat=40.44262\r\nWaypoint=WPT1\r\nLong=-80.01296\r\nElevation=988\r\n"
              "GPS_Comment=Point  State=PA\r\n");
    for (qsizetype i = 0; i < main.listed.size(); ++i) {
        EXPECT_EQ(otherTags(main.listed[i]).join('\n').toStdString(), tagsBefore[size_t(i)].join('\n').toStdString());
        EXPECT_EQ(scanData(main.listed[i]), scansBefore[size_t(i)])
            << "image data bytes of " << main.listed[i].toStdString();
    }
    EXPECT_EQ(RunTool("identify", {"-format", "%#", main.listed[0]}), pixelsBefore);
    EXPECT_EQ(store.get("AddGPSTags", "txtWaypoint.Text"), QString("WPT1"));
}

} // namespace
