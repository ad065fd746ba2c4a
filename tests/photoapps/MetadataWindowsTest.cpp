// The keyword write into real files of every taggable kind, the photo metadata window and
// the GPS tagging window's rules, marker lists and settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "PhotoappsFixtures.h"
#include "markers/MarkerListFile.h"
#include "photoapps/gpstag/GpsTagRules.h"
#include "photoapps/gpstag/frmApplicationAddGPS.h"
#include "photoapps/keywords/TagEditKeys.h"
#include "photoapps/keywords/frmApplicationTagEdit.h"
#include "photoapps/metapanel/PhotoKeywordWrite.h"
#include "photoapps/metapanel/PhotoPanel.h"
#include "photoset/PhotoSet.h"
#include "platform/component/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "support/CommaLocale.h"
#include "support/ImagingFixtures.h"
#include "support/TagOracle.h"

using namespace photoapps;

namespace {

// Every tag besides those that follow the file itself or its description.
QStringList tagsBesidesDescription(const QString& path)
{
    return testkit::TagsBesides(path, {"*Description*", "*Comment*", "*Offsets*"});
}

QString description(const QString& path)
{
    return RunTool("exiftool", {"-b", "-IFD0:ImageDescription", "-PNG:Description", "-File:Comment", path});
}

// The pixels every frame or page decodes to, as an independent decoder sees them.
QByteArray decodedPixels(const QString& path)
{
    return RunTool("convert", {path, "rgba:-"}).toLatin1();
}

class KeywordWrite : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString make(const QString& name, const QStringList& convertArgs)
    {
        const QString path = dir.filePath(name);
        RunTool("convert", QStringList(convertArgs) << path);
        return path;
    }
};

TEST_F(KeywordWrite, SeveralKeysIntoEveryKindChangeOnlyTheDescription)
{
    const QStringList photos = {
        WriteTaggedJpeg(dir.path(), "a.jpg", 120, 80, "city=Old\r\nName=Ann\r\n"),
        make("pages.tif", {"-size", "24x16", "xc:red", "xc:green", "xc:blue"}),
        make("anim.gif", {"-size", "16x16", "xc:red", "xc:blue", "xc:lime", "-loop", "0"}),
        make("plain.png", {"-size", "20x10", "gradient:"}),
    };
    std::vector<QStringList> tagsBefore;
    std::vector<QByteArray> pixelsBefore;
    for (const QString& photo : photos) {
        tagsBefore.push_back(tagsBesidesDescription(photo));
        pixelsBefore.push_back(decodedPixels(photo));
    }
    const QString pagesBefore = RunTool("identify", {photos[1]}), framesBefore = RunTool("identify", {photos[2]});
    metapanel::EditList edits;
    metapanel::AddEdit(edits, "City", "Pittsburgh");
    metapanel::AddEdit(edits, "Subject", "Bridges");
    metapanel::AddEdit(edits, "Empty", "");
    const BatchReport report = metapanel::WriteKeywordsInto(photos, edits);
    ASSERT_EQ(report.processed, 4) << report.reasons.join(';').toStdString();
    EXPECT_EQ(description(photos[0]), QString("city=Pittsburgh\r\nName=Ann\r\nSubject=Bridges\r\n"));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(description(photos[i]).startsWith("City=Pittsburgh\r\nSubject=Bridges\r\n"))
            << photos[i].toStdString() << description(photos[i]).toStdString();
    for (size_t i = 0; i < photos.size(); ++i) {
        EXPECT_EQ(tagsBesidesDescription(photos[i]).join('\n').toStdString(), tagsBefore[i].join('\n').toStdString())
            << photos[i].toStdString();
        EXPECT_EQ(decodedPixels(photos[i]), pixelsBefore[i]) << photos[i].toStdString();
    }
    EXPECT_EQ(RunTool("identify", {photos[1]}).count('\n'), pagesBefore.count('\n'));
    EXPECT_EQ(RunTool("identify", {photos[2]}).count('\n'), framesBefore.count('\n'));
}

TEST_F(KeywordWrite, BadInputIsNamedOrPassedOverAndLeftAsItWas)
{
    const QString good = WriteTaggedJpeg(dir.path(), "good.jpg", 64, 48, {});
    const QByteArray whole = fixtures::ReadAll(good);
    const QString empty = WriteBytes(dir.filePath("empty.jpg"), {});
    const QString album = WriteBytes(dir.filePath("album.ifl"), "good.jpg\r\n");
    const QString notJpeg = WriteBytes(dir.filePath("text.jpg"), "not a photo at all");
    const QString cut = WriteBytes(dir.filePath("cut.jpg"), whole.left(whole.size() / 3));
    metapanel::EditList edits;
    metapanel::AddEdit(edits, "City", "Pittsburgh");
    const BatchReport report = metapanel::WriteKeywordsInto({empty, album, notJpeg, good, cut}, edits);
    EXPECT_EQ(report.skipped, QStringList{album});
    EXPECT_TRUE(report.failed.contains(empty));
    EXPECT_TRUE(report.failed.contains(notJpeg));
    EXPECT_EQ(report.failed.size(), report.reasons.size());
    EXPECT_EQ(fixtures::ReadAll(empty), QByteArray());
    EXPECT_EQ(fixtures::ReadAll(album), QByteArray("good.jpg\r\n"));
    EXPECT_EQ(fixtures::ReadAll(notJpeg), QByteArray("not a photo at all"));
    EXPECT_EQ(description(good), QString("City=Pittsburgh\r\n"));
    EXPECT_TRUE(report.failed.contains(cut));
    EXPECT_EQ(fixtures::ReadAll(cut), whole.left(whole.size() / 3));
}

TEST(KeywordEdits, OrderPairsAndLineBreaks)
{
    keywords::FixedTexts fixed;
    fixed[0] = "Ann";      // Name
    fixed[13] = "20 C";    // Temperature
    fixed[9] = " sunset "; // Subject, kept as typed
    keywords::FreePairs pairs = {{{"City", "Erie"}, {"Lonely", ""}, {"", "value"}, {"Dev\r\nLat", "1\n2"}}};
    const metapanel::EditList edits = keywords::TagEditList(fixed, pairs);
    const metapanel::EditList expected
        = {{"Name", "Ann"}, {"Subject", " sunset "}, {"Temperature", "20 C"}, {"City", "Erie"}, {"Dev  Lat", "1 2"}};
    EXPECT_EQ(edits, expected);
}

TEST(KeywordEdits, SettingsRoundTrip)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("s.ini"));
    keywords::FixedTexts texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = QString("value %1").arg(i);
    keywords::SaveAddTagsSettings(store, texts);
    platform::SettingsStore reread(dir.filePath("s.ini"));
    EXPECT_EQ(keywords::LoadAddTagsSettings(reread), texts);
    EXPECT_EQ(reread.get("AddTags", "txtConditions.Text"), QString("value 22"));
    EXPECT_EQ(reread.get("AddTags", "txtZip.Text"), QString("value 4"));
}

TEST(TagEditWindow, WritesTheSetStoresItsBoxesAndHandsBackThePairs)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("s.ini"));
    platform::ScriptedMessageBoxes boxes;
    FakeMainWindow main;
    main.listed = {WriteTaggedJpeg(dir.path(), "a.jpg", 40, 30, "City=Old\r\n"),
                   WriteTaggedJpeg(dir.path(), "b.jpg", 40, 30, {}), WriteBytes(dir.filePath("c.bmp"), "BM")};
    keywords::FreePairs kept;
    {
        keywords::TagEditContext context{"Lumora", main.listed[0], {{{"Mood", "calm"}, {}, {}, {}}}};
        auto* window = new keywords::frmApplicationTagEdit(main, context, store);
        EXPECT_EQ(window->windowTitle(), QString("Lumora  Photo Metadata Application "));
        QObject::connect(window, &keywords::frmApplicationTagEdit::pairsKept,
                         [&](const keywords::FreePairs& pairs) { kept = pairs; });
        keywords::FixedTexts texts = window->fixedTexts();
        texts[2] = "Pittsburgh";
        window->setFixedTexts(texts);
        window->cmdAddTags_Click();
        EXPECT_EQ(window->lastReport().processed, 2);
        EXPECT_EQ(window->lastReport().skipped.size(), 1);
        EXPECT_TRUE(boxes.texts.isEmpty());
        EXPECT_EQ(window->panel()->tagsText(), QString("City=Pittsburgh\r\nMood=calm\r\n").replace("\r\n", "\n"));
        window->close();
    }
    EXPECT_EQ(description(main.listed[0]), QString("City=Pittsburgh\r\nMood=calm\r\n"));
    EXPECT_EQ(description(main.listed[1]), QString("City=Pittsburgh\r\nMood=calm\r\n"));
    EXPECT_EQ(kept[0].keyword, QString("Mood"));
    EXPECT_EQ(platform::SettingsStore(dir.filePath("s.ini")).get("AddTags", "txtCity.Text"), QString("Pittsburgh"));

    main.listed.clear();
    auto* empty = new keywords::frmApplicationTagEdit(main, {"Lumora", {}, {}}, store);
    empty->cmdAddTags_Click();
    EXPECT_EQ(boxes.titles, QStringList{"Photo Metadata Write Error"});
    EXPECT_EQ(boxes.texts, QStringList{"No Photos Selected"});
    EXPECT_EQ(empty->fixedTexts()[2], QString("Pittsburgh")) << "restored";
    empty->close();
}

TEST(GpsRules, CoordinatesAlwaysWithAPeriod)
{
    CommaLocale german;
    const std::pair<double, const char*> cases[]
        = {{40.4416249, "40.44162"}, {-80.01096, "-80.01096"}, {40.4, "40.4"},       {12.0, "12"},
           {-0.000001, "0"},         {0.125, "0.125"},         {1.000015, "1.00002"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(gpstag::CoordinateText(value), QString(text)) << value;
    const markers::MarkerRecord record = gpstag::DownloadedRecord("WPT2", 40.4416249, -80.5, 1007, 2);
    EXPECT_EQ(gpstag::WaypointRowTexts(record), (QStringList{"WPT2", "40.44162", "-80.5", "1007"}));
    EXPECT_EQ(record.Symbol, QString("redstar"));
    EXPECT_EQ(record.Colour, 255);
    EXPECT_EQ(record.Shape, 1);
    EXPECT_EQ(record.Index, 2);
    EXPECT_FALSE(record.Visible);
}

TEST(GpsRules, EditListAndSettings)
{
    const gpstag::GpsBoxes boxes{"Home\r\nLat=0", "40.5", "", "", "x"};
    const metapanel::EditList expected = {{"Waypoint", "Home  Lat=0"}, {"Lat", "40.5"}, {"GPS_Comment", "x"}};
    EXPECT_EQ(gpstag::GpsEditList(boxes), expected);
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("s.ini"));
    EXPECT_TRUE(gpstag::LoadAddGPSTagsSettings(store).allEmpty());
    gpstag::SaveAddGPSTagsSettings(store, boxes);
    EXPECT_EQ(gpstag::LoadAddGPSTagsSettings(platform::SettingsStore(dir.filePath("s.ini"))), boxes);
    EXPECT_EQ(store.get("AddGPSTags", "txtLat.Text"), QString("40.5"));
}

class GpsWindow : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    platform::SettingsStore store{dir.filePath("s.ini")};
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs dialogs;
    FakeMainWindow main;
    gpstag::frmApplicationAddGPS* open()
    {
        return new gpstag::frmApplicationAddGPS(main,
                                                {"Lumora", main.listed.value(0), dir.path() + "/", LUMORA_PROGRAM_DIR,
                                                 platform::component::ComponentRegistry::defaultFilePath()},
                                                store);
    }
};

TEST_F(GpsWindow, MarkerListInPickWriteAndOut)
{
    main.listed = {WriteTaggedJpeg(dir.path(), "a.jpg", 40, 30, "Lat=1\r\nName=Ann\r\n")};
    const QByteArray pixels = decodedPixels(main.listed[0]);
    std::vector<markers::MarkerRecord> markers = {gpstag::DownloadedRecord("Bridge", 40.4416249, -80.01096, 780, 0),
                                                  gpstag::DownloadedRecord("Hill", 40.45, -80.02, 1200, 5)};
    markers[1].Comment = "kept";
    const QString list = dir.filePath("markers.txt");
    ASSERT_TRUE(markers::markerfile::Save(list, markers));
    auto* window = open();
    EXPECT_EQ(window->statusText().toStdString(), "Waiting to connect");
    window->cmdSelectedWaypointAdd_Click();
    EXPECT_EQ(boxes.texts.value(0), QString("No GPS Waypoints downloaded from GPS Unit."));
    dialogs.answers = {list};
    window->cmdLoadWaypoints_Click();
    ASSERT_EQ(window->waypointList()->topLevelItemCount(), 2);
    window->waypointList()->setCurrentItem(window->waypointList()->topLevelItem(0));
    window->cmdSelectedWaypointAdd_Click();
    EXPECT_EQ(window->boxes(), (gpstag::GpsBoxes{"Bridge", "40.44162", "-80.01096", "780", ""}));
    window->cmdAddTags_Click();
    EXPECT_EQ(window->lastReport().processed, 1);
    EXPECT_EQ(description(main.listed[0]),
              QString("Lat=40.44162\r\nName=Ann\r\nWaypoint=Bridge\r\nLong=-80.01096\r\nElevation=780\r\n"));
    EXPECT_EQ(decodedPixels(main.listed[0]), pixels);

    dialogs.answers = {dir.filePath("again.txt")};
    window->cmdSaveWaypoints_Click();
    EXPECT_EQ(fixtures::ReadAll(dir.filePath("again.txt")), fixtures::ReadAll(list)) << "records come back as read";
    dialogs.answers = {dir.filePath("no/such/folder/x.txt")};
    window->cmdSaveWaypoints_Click();
    EXPECT_TRUE(boxes.texts.last().startsWith("The waypoints were not saved")) << boxes.texts.last().toStdString();
    window->close();
    EXPECT_EQ(store.get("AddGPSTags", "txtWaypoint.Text"), QString("Bridge"));
}

TEST_F(GpsWindow, MessagesForNothingToWriteAndACutList)
{
    auto* window = open();
    window->setBoxes({});
    window->cmdAddTags_Click();
    window->setBoxes({"x", "", "", "", ""});
    window->cmdAddTags_Click();
    EXPECT_EQ(boxes.texts, (QStringList{"No GPS Metadata present.", "No Data Set Selected"}));
    EXPECT_EQ(boxes.titles.value(1), QString("Tag Write Error"));
    QByteArray bytes = markers::markerfile::Encode(
        {gpstag::DownloadedRecord("A", 1, 2, 3, 0), gpstag::DownloadedRecord("B", 4, 5, 6, 1)});
    dialogs.answers = {WriteBytes(dir.filePath("cut.txt"), bytes.left(bytes.size() - 20))};
    window->cmdLoadWaypoints_Click();
    EXPECT_EQ(window->waypointList()->topLevelItemCount(), 1);
    EXPECT_TRUE(boxes.texts.last().contains("ends inside a waypoint"));
    window->close();
}

} // namespace
