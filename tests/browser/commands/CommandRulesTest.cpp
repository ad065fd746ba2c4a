// The command rules as tables: file menu, pop-up menu, folder history, custom tool
// visibility, keys and launches, preference numbers.
#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "browser/commands/CustomTools.h"
#include "browser/commands/MenuRules.h"
#include "browser/preferences/CustomToolPrefs.h"
#include "browser/preferences/PreferenceValues.h"
#include "platform/settings/SettingsStore.h"

namespace {

using namespace browser::commands;
using namespace browser::preferences;

// The argument is a count of listed files, and the rule turns between 0 and 1.
TEST(MenuRules, FileMenuNeedsOneListedFile)
{
    EXPECT_FALSE(FileMenuItemsEnabled(0));
    EXPECT_TRUE(FileMenuItemsEnabled(1));
    EXPECT_TRUE(FileMenuItemsEnabled(500));
}

TEST(MenuRules, PopupMenuTable)
{
    struct Case
    {
        QString file;
        int album;
        bool wallpaper, tags, show;
    };
    // The album column alone decides showAlbum: 0 hides it, 1 and 2 show it. The two album file
    // types switch off wallpaper and tags, in capitals too. With no file, wallpaper stays enabled
    // while tags do not.
    const Case cases[] = {
        {"/p/a.jpg", 0, true, true, false},
        {"/p/a.bmp", 1, true, false, true},
        {"/p/set.ly2", 0, false, false, false},
        {"/p/album.IFL", 2, false, false, true},
        {"", 0, true, false, false},
    };
    for (const Case& c : cases) {
        const PopupMenuState s = UpdatePopupMenu(c.file, c.album);
        EXPECT_EQ(s.setWallpaper, c.wallpaper) << c.file.toStdString();
        EXPECT_EQ(s.editTags, c.tags) << c.file.toStdString();
        EXPECT_EQ(s.showAlbum, c.show) << c.file.toStdString();
    }
}

TEST(MenuRules, FolderHistoryInsertsOnceAtTheSelection)
{
    // The result is the index to insert at, or -1 for an entry already present. A new entry goes
    // to the selected index, so selection 2 gives 2, and no selection (-1) gives 0.
    const QStringList entries{"/a/", "/b/", "", ""};
    EXPECT_EQ(HistoryInsertIndex(entries, "/b/", 0), -1);
    EXPECT_EQ(HistoryInsertIndex(entries, "/B/", -1), 0); // other letter case: a new entry
    EXPECT_EQ(HistoryInsertIndex(entries, "/c/", 2), 2);
    EXPECT_EQ(HistoryInsertIndex({}, "/c/", -1), 0);
    EXPECT_EQ(HistoryInsertIndex(entries, "", 1), -1); // cleared entries count as present
}

TEST(MenuRules, HelpFileOnlyFromTheGivenFolders)
{
    QTemporaryDir dir;
    QFile help(dir.filePath("LumoraExp.html"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    // The folder that holds the file comes second, so the search has to go on past one that does
    // not exist.
    EXPECT_EQ(FindHelpFile({"/nonexistent", dir.path()}), help.fileName());
    EXPECT_EQ(FindHelpFile({"/nonexistent"}), QString());
}

// Owns the actions that the custom tool rules change. menus() hands out only their addresses, so
// this object must outlive every use of the returned menus. Slot n of tools and of popup stands
// for the same custom tool and is expected to end in the same state.
struct MenuItems
{
    QAction tools[4], popup[4], apps[4];
    CustomToolMenus menus()
    {
        return {{&tools[0], &tools[1], &tools[2], &tools[3]},
                {&popup[0], &popup[1], &popup[2], &popup[3]},
                {&apps[0], &apps[1], &apps[2], &apps[3]}};
    }
};

// Flag 1 shows and captions; 0 and 2 hide and keep the last caption; an empty name in
// use is a visible item with an empty caption.
TEST(CustomTools, VisibilityTable)
{
    MenuItems items;
    // Captions set beforehand make a kept caption distinguishable from one that was cleared.
    for (int n = 0; n < 4; ++n) {
        items.tools[n].setText(QStringLiteral("Custom Tool %1").arg(n + 1));
        items.popup[n].setText(QStringLiteral("Custom Tool %1").arg(n + 1));
    }
    CustomToolTable table;
    // Each entry is flag, caption, path. Slots 1 and 2 carry captions that must not reach the
    // menus, and slot 3 is in use with an empty one.
    table.tools = {{{1, "Gimp", "/usr/bin/gimp"}, {0, "Off", ""}, {2, "Grey", ""}, {1, "", ""}}};
    table.apps = {{{0, "", ""}, {1, "Mail it", ""}, {0, "", ""}, {2, "", ""}}};
    ApplyCustomToolPrefs(table, items.menus());
    const bool shown[] = {true, false, false, true};
    const char* caption[] = {"Gimp", "Custom Tool 2", "Custom Tool 3", ""};
    for (int n = 0; n < 4; ++n) {
        for (QAction* item : {&items.tools[n], &items.popup[n]}) {
            EXPECT_EQ(item->isVisible(), shown[n]) << n;
            EXPECT_EQ(item->isEnabled(), shown[n]) << n;
            EXPECT_EQ(item->text(), QLatin1String(caption[n])) << n;
        }
        EXPECT_EQ(items.apps[n].isVisible(), n == 1);
    }
    EXPECT_EQ(items.apps[1].text(), "Mail it");
    // Slot 0 now keeps "Gimp", the caption last applied, and does not fall back to "Custom Tool
    // 1".
    table.tools[0].useFlag = 0;
    ApplyCustomToolPrefs(table, items.menus());
    EXPECT_FALSE(items.tools[0].isVisible());
    EXPECT_EQ(items.tools[0].text(), "Gimp");
}

// Four tools and four apps with three values each make the 24 keys. The index in a key's brackets
// counts from 0, as in the table.
TEST(CustomTools, TwentyFourKeysRoundTrip)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("s.ini"));
    // A store without any of the keys must load as the default table.
    EXPECT_EQ(LoadCustomToolPrefs(store), CustomToolTable{});
    CustomToolTable table;
    table.tools[3] = {1, "Edit it", "/opt/editor with blanks"};
    table.apps[0] = {2, "App", "/usr/bin/app"};
    SaveCustomToolPrefs(store, table);
    EXPECT_EQ(store.get("CustomToolPrefs", "chkCustomTool(3).value"), "1");
    EXPECT_EQ(store.get("CustomToolPrefs", "txtCustomTool(3).Text"), "Edit it");
    EXPECT_EQ(store.get("CustomToolPrefs", "txtCustomToolPath(3).Text"), "/opt/editor with blanks");
    EXPECT_EQ(store.get("CustomToolPrefs", "chkCustomApp(0).value"), "2");
    EXPECT_EQ(store.get("CustomToolPrefs", "txtCustomAppPath(0).Text"), "/usr/bin/app");
    // A second store on the same file shows that the values reached the disk and not just the
    // first store's memory.
    platform::SettingsStore reread(dir.filePath("s.ini"));
    EXPECT_EQ(LoadCustomToolPrefs(reread), table);
    // A flag that is not a number loads as 0, which hides the tool.
    reread.set("CustomToolPrefs", "chkCustomTool(0).value", "yes");
    EXPECT_EQ(LoadCustomToolPrefs(reread).tools[0].useFlag, 0);
}

// A program gets the current file as its one argument, blanks and all; any other path
// goes to the desktop; no current file, no argument.
TEST(CustomTools, LaunchPlans)
{
    // The blanks and the $(x) would be split or expanded by a shell; the name has to arrive as one
    // unchanged argument.
    const QString photo = QStringLiteral("/p/my photo $(x).jpg");
    const CustomLaunch program = PlanCustomLaunch("/bin/true", photo, "/p/");
    EXPECT_EQ(program.kind, CustomLaunch::StartProgram);
    EXPECT_EQ(program.arguments, QStringList{photo});
    EXPECT_EQ(program.workingFolder, "/p/");
    EXPECT_TRUE(PlanCustomLaunch("/bin/true", "", "/p/").arguments.isEmpty());
    QTemporaryDir dir;
    QFile sheet(dir.filePath("tools.ods"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    // Without execute permission the file exists but is no program, which is what sends it to the
    // desktop.
    sheet.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const CustomLaunch document = PlanCustomLaunch(sheet.fileName(), photo, "/p/");
    EXPECT_EQ(document.kind, CustomLaunch::OpenWithDesktop);
    EXPECT_EQ(document.target, sheet.fileName());
    // An empty tool path starts nothing, even when there is a current file.
    EXPECT_EQ(PlanCustomLaunch("", photo, "/p/").kind, CustomLaunch::Nothing);
}

TEST(Preferences, NumbersOutOfRangeKeepTheOldValues)
{
    struct Case
    {
        NumberTexts typed;
        qint16 width, height;
        int jpeg;
        int refusedLines;
    };
    // Each number is judged on its own. In {"40000", "0", "25"} the first is above 32767 and the
    // second below 1, so both sizes stay 100 while the quality becomes 25. Quality accepts 0 but
    // not 256. Blanks around a number are allowed; exponents and fractions are not.
    const Case cases[] = {
        {{"120", " 90 ", "25"}, 120, 90, 25, 0}, {{"abc", "90", "25"}, 100, 90, 25, 1},
        {{"40000", "0", "25"}, 100, 100, 25, 2}, {{"", "-5", "256"}, 100, 100, 10, 3},
        {{"32767", "1", "0"}, 32767, 1, 0, 0},   {{"1e3", "2.5", "99999999999"}, 100, 100, 10, 3},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so a refused number shows the defaults 100, 100 and 10.
        PreferenceValues v;
        const QString refused = TakeNumbers(c.typed, v);
        EXPECT_EQ(v.thumbnailWidth, c.width);
        EXPECT_EQ(v.thumbnailHeight, c.height);
        EXPECT_EQ(v.jpegQuality, c.jpeg);
        // Refusals are joined by line breaks with none at the end, so two refusals hold one break.
        // Empty text must be handled apart, or it would count as one line.
        EXPECT_EQ(refused.isEmpty() ? 0 : refused.count('\n') + 1, c.refusedLines) << refused.toStdString();
    }
}

} // namespace
