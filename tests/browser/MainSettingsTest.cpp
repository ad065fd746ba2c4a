/*
 * Checks that window settings and global values survive a trip through an ini file, and what a
 * load gives when keys are missing, damaged or too many. SaveSettings writes a BrowserGlobals and
 * a MainWindowOptions into a SettingsStore, and LoadSettings fills such a pair from one. The tests
 * share no file: each builds its stores on a path in its own temporary folder. Most load into
 * freshly made structs, so a value found there came from the store or from a default.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "browser/window/MainSettings.h"
#include "platform/settings/SettingsStore.h"

using namespace browser;

namespace {

struct StoreFixture : ::testing::Test
{
    // GoogleTest builds a new fixture for each test, so the folder starts empty and is deleted
    // with the fixture.
    QTemporaryDir dir;
    QString file() const { return dir.filePath(QStringLiteral("Lumora Explorer.ini")); }
};

TEST_F(StoreFixture, EmptyStoreGivesEveryDefault)
{
    platform::SettingsStore store(file());
    BrowserGlobals g;
    MainWindowOptions o;
    // Filled beforehand to show that a load replaces the history: with nothing stored, the list
    // must end up empty, not keep this entry.
    o.folderHistory = {QStringLiteral("stale")};
    LoadSettings(store, g, o);
    EXPECT_EQ(g.jpegQuality, 10);
    EXPECT_EQ(g.lowThresh, 0);
    EXPECT_EQ(g.highThresh, 50);
    // The tool values are QVariants, so they are compared as text, whatever type the variant
    // holds.
    EXPECT_EQ(g.gsImageTool.toString(), "0");
    EXPECT_EQ(g.gsPath, "");
    EXPECT_EQ(g.gThumbnailWidth, 100);
    EXPECT_EQ(g.gThumbnailHeight, 100);
    EXPECT_EQ(g.gBrightness, 16);
    EXPECT_EQ(g.gContrast, 16);
    EXPECT_EQ(g.gsVideoTool.toString(), "0");
    EXPECT_EQ(g.browsePath, HomeFolder());
    EXPECT_EQ(g.exePath, "/usr/bin");
    EXPECT_FALSE(o.gridLines);
    EXPECT_FALSE(o.includeSubDirectories);
    EXPECT_TRUE(o.thumbnailsChecked);
    EXPECT_FALSE(o.largeIconsChecked);
    EXPECT_EQ(o.listViewStyle, 3);
    EXPECT_TRUE(o.sorted);
    EXPECT_FALSE(o.searchChecked);
    EXPECT_EQ(o.topTwips, 180);
    EXPECT_EQ(o.leftTwips, 105);
    EXPECT_TRUE(o.folderHistory.isEmpty());
}

TEST_F(StoreFixture, EveryKeyRoundTripsThroughTheFile)
{
    BrowserGlobals g;
    g.jpegQuality = 35;
    g.lowThresh = 3;
    g.highThresh = 70;
    // Stored from a 16-bit integer here and from a string for gsVideoTool below; both must read
    // back as the same text.
    g.gsImageTool = QVariant::fromValue<qint16>(3);
    g.gsPath = QStringLiteral("/photos/2024 trip/");
    g.gThumbnailWidth = 120;
    g.gThumbnailHeight = 90;
    g.gBrightness = -5;
    g.gContrast = 40;
    // The line break must come back intact although an ini file keeps one entry per line.
    g.gsComments = QStringLiteral("first line\r\nsecond line");
    g.gsVideoTool = QStringLiteral("1");
    g.browsePath = QStringLiteral("/mnt/backup/");
    g.exePath = QStringLiteral("/opt/tools");
    // All five slots are filled, though only indices 0 to 3 are expected back; the fifth is there
    // to show that it is not saved. The check boxes alternate 0, 1, 0, 1, 0.
    for (int i = 0; i < 5; ++i) {
        g.gTagKeyword[i] = QStringLiteral("kw%1").arg(i);
        g.gTagValue[i] = QStringLiteral("value %1").arg(i);
        g.gTagCheckBox[i] = qint16(i % 2);
    }
    // The empty third keyword must keep its place, so that "Who" returns at index 3 and does not
    // move up.
    g.gsFileKeyword = {QStringLiteral("Lat"), QStringLiteral("Long"), QString(), QStringLiteral("Who")};
    MainWindowOptions o;
    o.gridLines = true;
    o.includeSubDirectories = true;
    o.thumbnailsChecked = false;
    o.largeIconsChecked = true;
    o.listViewStyle = 1;
    o.sorted = false;
    o.searchChecked = true;
    o.topTwips = 3000;
    o.leftTwips = -150;
    o.folderHistory = {QStringLiteral("/a/"), QStringLiteral("/b c/"), QStringLiteral("/d/")};
    {
        // The inner scope destroys the writing store before the file is opened again.
        platform::SettingsStore store(file());
        SaveSettings(store, g, o);
    }
    platform::SettingsStore reread(file());
    EXPECT_EQ(reread.get("MainScreenSettings", "Me.TOp"), "3000");
    EXPECT_EQ(reread.get("Settings", "lvSelected.GridLines"), "True");
    EXPECT_EQ(reread.get("Globals", "gsImageTool"), "3");
    // Three folders fill Text0 to Text2. Getting "" and not the fallback "absent" shows that the
    // unused fourth slot is written as an empty entry.
    EXPECT_EQ(reread.get("MainComboDirEntries", "cboDirPath.Text3", "absent"), "");
    EXPECT_FALSE(reread.contains("Globals", "gTagKeyword(4)"));

    BrowserGlobals back;
    MainWindowOptions backOptions;
    LoadSettings(reread, back, backOptions);
    EXPECT_EQ(back.jpegQuality, 35);
    EXPECT_EQ(back.lowThresh, 3);
    EXPECT_EQ(back.highThresh, 70);
    EXPECT_EQ(back.gsImageTool.toString(), "3");
    EXPECT_EQ(back.gsPath, g.gsPath);
    EXPECT_EQ(back.gThumbnailWidth, 120);
    EXPECT_EQ(back.gThumbnailHeight, 90);
    EXPECT_EQ(back.gBrightness, -5);
    EXPECT_EQ(back.gContrast, 40);
    EXPECT_EQ(back.gsComments, g.gsComments);
    EXPECT_EQ(back.gsVideoTool.toString(), "1");
    EXPECT_EQ(back.browsePath, g.browsePath);
    EXPECT_EQ(back.exePath, g.exePath);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back.gTagKeyword[i], g.gTagKeyword[i]);
        EXPECT_EQ(back.gTagValue[i], g.gTagValue[i]);
        EXPECT_EQ(back.gTagCheckBox[i], g.gTagCheckBox[i]);
        EXPECT_EQ(back.gsFileKeyword[i], g.gsFileKeyword[i]);
    }
    EXPECT_TRUE(back.gTagKeyword[4].isEmpty());
    EXPECT_TRUE(backOptions.gridLines);
    EXPECT_TRUE(backOptions.includeSubDirectories);
    EXPECT_FALSE(backOptions.thumbnailsChecked);
    EXPECT_TRUE(backOptions.largeIconsChecked);
    EXPECT_EQ(backOptions.listViewStyle, 1);
    EXPECT_FALSE(backOptions.sorted);
    EXPECT_TRUE(backOptions.searchChecked);
    EXPECT_EQ(backOptions.topTwips, 3000);
    EXPECT_EQ(backOptions.leftTwips, -150);
    EXPECT_EQ(backOptions.folderHistory, o.folderHistory);
}

TEST_F(StoreFixture, FolderHistorySkipsGapsAndKeepsTenEntries)
{
    struct Case
    {
        QStringList saved;
        QStringList expected;
    };
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(QStringLiteral("/f%1/").arg(i));
    // A gap is closed on loading, so "/a/", "", "/c/" gives two entries, and of twelve folders the
    // first ten stay, "/f0/" to "/f9/".
    const Case cases[] = {
        {{}, {}},
        {{"/a/", "/b/", "/c/"}, {"/a/", "/b/", "/c/"}},
        {{"/a/", "", "/c/"}, {"/a/", "/c/"}},
        {twelve, twelve.mid(0, 10)},
    };
    for (const Case& c : cases) {
        // Each case starts without a file, so entries of the case before cannot affect its result.
        QFile::remove(file());
        platform::SettingsStore store(file());
        MainWindowOptions o;
        o.folderHistory = c.saved;
        SaveSettings(store, BrowserGlobals{}, o);
        // QStringList::value gives an empty string past the end, so the tenth slot must be "/f9/"
        // for the twelve folders and present but empty for the shorter lists.
        EXPECT_EQ(store.get("MainComboDirEntries", "cboDirPath.Text9", "absent"), c.saved.value(9));
        platform::SettingsStore reread(file());
        BrowserGlobals g;
        MainWindowOptions back;
        LoadSettings(reread, g, back);
        EXPECT_EQ(back.folderHistory, c.expected) << c.saved.join(",").toStdString();
    }
}

TEST_F(StoreFixture, DamagedValuesReadAsTheirDefaults)
{
    {
        platform::SettingsStore store(file());
        store.set("Globals", "gThumbnailWidth", "abc");
        // A well-formed number, but above 32767, the largest signed 16-bit value; it must give the
        // default 100, not a wrapped or clamped size.
        store.set("Globals", "gThumbnailHeight", "40000");
        store.set("Globals", "jpegQuality", "");
        store.set("Settings", "lvSelected.Sorted", "maybe");
        // Also a valid number, yet the load must answer with the default style 3.
        store.set("Settings", "lvSelected.View", "7");
        store.set("MainScreenSettings", "Me.TOp", "north");
        // The one good value among the damaged ones: it must still load as 1500, so a bad
        // neighbour costs only its own setting.
        store.set("MainScreenSettings", "Me.Left", "1500");
    }
    platform::SettingsStore store(file());
    BrowserGlobals g;
    MainWindowOptions o;
    LoadSettings(store, g, o);
    EXPECT_EQ(g.gThumbnailWidth, 100);
    EXPECT_EQ(g.gThumbnailHeight, 100);
    EXPECT_EQ(g.jpegQuality, 10);
    EXPECT_TRUE(o.sorted);
    EXPECT_EQ(o.listViewStyle, 3);
    EXPECT_EQ(o.topTwips, 180);
    EXPECT_EQ(o.leftTwips, 1500);
}

TEST_F(StoreFixture, SavingTwiceGivesTheSameFileAsSavingOnce)
{
    BrowserGlobals g;
    g.gsPath = QStringLiteral("/x/");
    MainWindowOptions o;
    o.folderHistory = {QStringLiteral("/x/")};
    platform::SettingsStore store(file());
    SaveSettings(store, g, o);
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are compared, so a repeated save that appended history entries or reordered
    // keys would show up even if it loaded the same.
    const QByteArray once = f.readAll();
    f.close();
    SaveSettings(store, g, o);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), once);
}

} // namespace
