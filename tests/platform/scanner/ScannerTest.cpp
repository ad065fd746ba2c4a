// Scanning through SANE's own test backend (a private SANE_CONFIG_DIR), and the frame
// assembly on exact bytes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/component/ProgramModule.h"
#include "platform/scanner/ModuleScanner.h"
#include "platform/scanner/SaneFrames.h"
#include "platform/scanner/SaneScanner.h"
#include "support/OutsideTools.h"
#include "support/SaneConfig.h"

namespace {

using namespace platform::scanner;

// Width and height of what scanimage gives for the same device.
QSize ScanimageSize(const QString& device)
{
    const testkit::ToolRun scan = testkit::RunTool(
        QStringLiteral("scanimage"), {QStringLiteral("-d"), device, QStringLiteral("--format=pnm")}, 60000);
    EXPECT_TRUE(scan.finished);
    const QByteArray& pnm = scan.out;
    QList<QByteArray> fields;
    // A PNM header gives the type, the width and the height, with comment lines starting with # in
    // between. "P5", "# note", "157 196" yields the fields P5, 157 and 196. The first 200 bytes
    // are enough, and picture data among them only adds fields after the ones used.
    for (const QByteArray& line : pnm.left(200).split('\n'))
        if (!line.startsWith('#'))
            fields += line.simplified().split(' ');
    // An unreadable header gives an invalid size, which no scanned page can equal.
    return fields.size() >= 3 ? QSize(fields[1].toInt(), fields[2].toInt()) : QSize();
}

TEST(SaneScanner, TestBackendPageMatchesScanimage)
{
    // The configuration comes before the scanner, so SANE already finds it when it starts. Being
    // declared first, it is also destroyed last.
    SaneConfig config("test\n");
    SaneScanner scanner;
    const QStringList sources = scanner.sources();
    ASSERT_FALSE(sources.isEmpty());
    // Shows that the private configuration is in use, and not a scanner attached to the machine.
    EXPECT_TRUE(sources.first().startsWith(QLatin1String("test")));
    ASSERT_TRUE(scanner.selectSource(sources.first()));
    QString error;
    const auto page = scanner.acquire(&error);
    ASSERT_TRUE(page) << error.toStdString();
    EXPECT_EQ(page->size(), ScanimageSize(sources.first()));
}

TEST(SaneScanner, NoBackendGivesNoPage)
{
    SaneConfig config("");
    SaneScanner scanner;
    EXPECT_TRUE(scanner.sources().isEmpty());
    EXPECT_FALSE(scanner.selectSource(QStringLiteral("test:0")));
    QString error;
    // Nothing could be selected, yet the scan still has to give a reason.
    EXPECT_FALSE(scanner.acquire(&error));
    EXPECT_FALSE(error.isEmpty());
}

// What programs use: the same scanner from the module in the program folder.
TEST(ModuleScanner, ScansTheSamePageAsSaneLinkedIn)
{
    SaneConfig config("test\n");
    SaneScanner linked;
    ModuleScanner loaded;
    ASSERT_EQ(loaded.sources(), linked.sources());
    ASSERT_TRUE(loaded.selectSource(linked.sources().value(0)));
    ASSERT_TRUE(linked.selectSource(linked.sources().value(0)));
    EXPECT_EQ(loaded.selectedSource(), linked.selectedSource());
    QString error;
    const auto fromModule = loaded.acquire(&error);
    ASSERT_TRUE(fromModule) << error.toStdString();
    const auto fromLinked = linked.acquire(&error);
    ASSERT_TRUE(fromLinked) << error.toStdString();
    // Compares the pixels too, not just the size. This relies on the test backend giving the same
    // picture for each scan.
    EXPECT_EQ(*fromModule, *fromLinked);
}

// A program folder without the module: no sources, and a scan says why, as SANE that does
// not start.
TEST(ModuleScanner, MissingModuleActsAsSaneThatDoesNotStart)
{
    SaneConfig config("test\n");
    QTemporaryDir empty;
    // The folder holds for the whole process, so it is set before the scanner looks for its module
    // and set back at the end. The checks in between are EXPECTs, because a failed ASSERT would
    // leave the test before the folder is restored for later ones.
    platform::component::SetModuleFolder(empty.path());
    ModuleScanner scanner;
    EXPECT_TRUE(scanner.sources().isEmpty());
    EXPECT_FALSE(scanner.selectSource(QStringLiteral("test:0")));
    QString error;
    EXPECT_FALSE(scanner.acquire(&error));
    EXPECT_TRUE(error.startsWith(QLatin1String("SANE could not start: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("LumoraSane"))) << error.toStdString();
    platform::component::SetModuleFolder(QStringLiteral(LUMORA_PROGRAM_DIR));
}

TEST(SaneFrames, ThreePassColourAndLineArt)
{
    QImage page;
    // The length is given because a zero byte would otherwise end the string.
    const QByteArray red("\xff\x00", 2), green("\x00\xff", 2), blue("\x10\x20", 2);
    // The numbers are bytes per line, pixels per line, lines and bits per sample. Each call fills
    // one colour of the same page, so the page has to be passed on from one to the next.
    ASSERT_TRUE(AddSaneFrame(page, {SaneFrame::Red, 2, 2, 1, 8}, red, nullptr));
    ASSERT_TRUE(AddSaneFrame(page, {SaneFrame::Green, 2, 2, 1, 8}, green, nullptr));
    ASSERT_TRUE(AddSaneFrame(page, {SaneFrame::Blue, 2, 2, 1, 8}, blue, nullptr));
    // Each pixel takes one byte from every pass: ff, 00 and 10 make (255, 0, 16).
    EXPECT_EQ(page.pixelColor(0, 0), QColor(255, 0, 16));
    EXPECT_EQ(page.pixelColor(1, 0), QColor(0, 255, 32));

    QImage art;
    // 0x81 is 10000001 in binary. The highest bit is the leftmost pixel, so pixels 0 and 7 are
    // set.
    ASSERT_TRUE(AddSaneFrame(art, {SaneFrame::Gray, 1, 8, 1, 1}, QByteArray("\x81", 1), nullptr));
    EXPECT_EQ(qGray(art.pixel(0, 0)), 0) << "a set bit is black";
    EXPECT_EQ(qGray(art.pixel(1, 0)), 255);
    EXPECT_EQ(qGray(art.pixel(7, 0)), 0);
}

TEST(SaneFrames, FramesThatDoNotAddUpAreRefused)
{
    // The first frame needs 10 x 5 = 50 bytes and gets 49. In the second, 10 RGB pixels need 30
    // bytes per line, not 10. The last would take 10,000,000,000 bytes, more than a 32-bit int
    // holds, so it has to be refused before memory is set aside.
    const struct
    {
        SaneFrame frame;
        int bytes;
    } bad[] = {
        {{SaneFrame::Gray, 10, 10, 5, 8}, 49},             // short data
        {{SaneFrame::Rgb, 10, 10, 1, 8}, 100},             // line too short for RGB
        {{SaneFrame::Gray, 1, 1, 1, 12}, 10},              // unknown depth
        {{SaneFrame::Gray, 100000, 100000, 100000, 8}, 1}, // beyond the size limit
    };
    for (const auto& b : bad) {
        QImage page;
        QString error;
        EXPECT_FALSE(AddSaneFrame(page, b.frame, QByteArray(b.bytes, '\0'), &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
