// The main window's menus through the real window: the File menu rule, one View item
// checked, the Tools check marks, custom tools from the store run on the current file.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/commands/FileOperationDialogs.h"
#include "browser/commands/MainCommands.h"
#include "browser/views/ThumbnailView.h"
#include "platform/shell/FakeShell.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ToolbarIcons.h"
#include "support/ToolbarPictures.h"

using namespace browser;

namespace {

struct MainWindowCommands : ::testing::Test, MainWindowFixture
{
    static QAction* Item(QWidget& window, const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }
    static void OpenFileMenu(QWidget& window)
    {
        emit window.findChild<QMenu*>(QStringLiteral("mnuMainFile"))->aboutToShow();
    }
};

TEST_F(MainWindowCommands, FileMenuRuleFollowsTheListing)
{
    store->set("Globals", "gsPath", photos());
    auto window = start();
    OpenFileMenu(*window);
    for (const char* name : {"mnuEmailImages", "mnuDelete", "mnuCopy", "mnuMove", "mnuRename", "mnuMainFilePageSetup"})
        EXPECT_FALSE(Item(*window, name)->isEnabled()) << name;
    picture("a.jpg");
    window->RefreshFiles();
    ASSERT_TRUE(finishListing(*window));
    OpenFileMenu(*window);
    for (const char* name : {"mnuEmailImages", "mnuDelete", "mnuCopy", "mnuMove", "mnuRename", "mnuMainFilePageSetup"})
        EXPECT_TRUE(Item(*window, name)->isEnabled()) << name;
}

TEST_F(MainWindowCommands, ExactlyOneViewItemIsChecked)
{
    auto window = start();
    const char* items[]
        = {"mnuMainViewTileBoxTileFilename3", "mnuMainViewTileBoxTileFilename", "mnuMainViewTileBoxTileImage",
           "mnuMainViewTileBoxTileFilename1", "mnuMainViewTileBoxTileFilename2"};
    for (const char* chosen : items) {
        Item(*window, chosen)->trigger();
        int checked = 0;
        for (const char* name : items)
            checked += Item(*window, name)->isChecked();
        EXPECT_EQ(checked, 1) << chosen;
        EXPECT_TRUE(Item(*window, chosen)->isChecked());
    }
}

TEST_F(MainWindowCommands, ToolsItemsFollowTheDefaultTool)
{
    auto window = start();
    Item(*window, "mnuWindowsDefaultViewer")->trigger();
    EXPECT_EQ(globals().gsImageTool.toInt(), 6);
    EXPECT_TRUE(Item(*window, "mnuWindowsDefaultViewer")->isChecked());
    window->SetImageTool(7);
    for (const char* name : {"mnuImage", "mnuTagEdit", "mnuWindowsDefaultViewer", "mnuCustomTool1"})
        EXPECT_FALSE(Item(*window, name)->isChecked()) << name;
}

// A tool stored in use shows in both menus; run by number it gets the current file as one
// argument, blanks and all.
TEST_F(MainWindowCommands, StoredCustomToolRunsOnTheCurrentFile)
{
    const QString photo = picture("my photo.jpg");
    store->set("Globals", "gsPath", photos());
    store->set("CustomToolPrefs", "chkCustomTool(1).value", "1");
    store->set("CustomToolPrefs", "txtCustomTool(1).Text", "Touch up");
    store->set("CustomToolPrefs", "txtCustomToolPath(1).Text", "/bin/true");
    auto window = start();
    EXPECT_TRUE(Item(*window, "mnuCustomTool2")->isVisible());
    EXPECT_EQ(Item(*window, "mnuCustomTool2")->text(), "Touch up");
    EXPECT_EQ(Item(*window, "mnuPopCustomTool2")->text(), "Touch up");
    EXPECT_FALSE(Item(*window, "mnuCustomTool1")->isVisible());
    platform::FakeShell shell;
    ASSERT_EQ(globals().gsCurrentFile, photo);
    window->ImageTool(3);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].program, "/bin/true");
    EXPECT_EQ(shell.started[0].arguments, QStringList{photo});
    window->mnuMainFIleExit_Click();
    platform::SettingsStore reread(store->filePath());
    EXPECT_EQ(reread.get("CustomToolPrefs", "txtCustomTool(1).Text"), "Touch up");
}

// The test program's folder holds no Trailbook: both GPS commands say so in a box.
TEST_F(MainWindowCommands, TrailbookMissingBesideTheProgramIsSaid)
{
    picture("a.jpg");
    store->set("Globals", "gsPath", photos());
    auto window = start();
    platform::FakeShell shell;
    platform::ScriptedMessageBoxes boxes;
    for (const char* command : {"mnuTrailbook", "mnuPopTrailbook"})
        Item(*window, command)->trigger();
    EXPECT_TRUE(shell.started.empty());
    ASSERT_EQ(boxes.texts.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(boxes.titles[i], globals().gsProductName);
        EXPECT_TRUE(boxes.texts[i].contains("Trailbook was not found")) << boxes.texts[i].toStdString();
    }
}

// On a desktop without an icon theme every toolbar button still shows its picture.
TEST_F(MainWindowCommands, EveryToolbarButtonShowsAPictureWithoutAnIconTheme)
{
    NoIconTheme bare;
    auto window = start();
    EXPECT_EQ(ExpectEveryToolbarButtonShowsAPicture(*window), 8);
}

// The toolbar's pictures are looked up in the icon theme once the window has been painted:
// from then on each button shows what ToolbarIcon gives, the theme's picture where it has
// one, as before the lookup was put off.
TEST_F(MainWindowCommands, ToolbarButtonsShowTheThemesPicturesOnceTheWindowIsPainted)
{
    NoIconTheme bare;
    QTemporaryDir themes;
    const QString folder = themes.filePath(QStringLiteral("red-theme/16x16/actions"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile index(themes.filePath(QStringLiteral("red-theme/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=red-theme\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage red(16, 16, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder + QStringLiteral("/document-open.png")));
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("red-theme"));

    auto window = start();
    QAction* open = Item(*window, "Toolbar1Button1");
    ASSERT_NE(open, nullptr);
    const auto picture = [](const QIcon& icon) {
        return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QToolBar* bar = window->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture(open->icon()).pixelColor(8, 8) == QColor(Qt::red); }));
    const char* const names[] = {"document-open", "system-search", "edit-find", "document-print",
                                 "scanner",       "camera-video",  "mail-send", "folder-pictures"};
    int shown = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator() || shown >= int(std::size(names)))
            continue;
        EXPECT_EQ(picture(action->icon()), picture(platform::ToolbarIcon(QLatin1String(names[shown]))))
            << action->toolTip().toStdString();
        ++shown;
    }
    EXPECT_EQ(shown, 8);
}

// Esc stops a Move To only when it is pressed in the main window, whose progress bar shows
// the move: an Esc in another window (Find Files) or one that closes a menu over the main
// window is meant for those, and the move goes on to its end. A stopped move says how many
// of the chosen files were moved. The Esc comes while the first file's move runs.
TEST_F(MainWindowCommands, OnlyAnEscInTheMainWindowStopsAFileOperation)
{
    commands::ScriptedFileOperationDialogs dialogs;
    platform::ScriptedMessageBoxes boxes;
    store->set("Globals", "gsPath", photos());
    auto window = start();
    QWidget findFiles; // a window of its own, as Find Files is
    findFiles.show();
    QMenu menu(window.get());
    menu.addAction(QStringLiteral("item"));
    struct Case
    {
        const char* what;
        std::function<void()> pressEsc;
        int moved;
    };
    const Case cases[] = {
        {"in another window", [&] { QTest::keyClick(&findFiles, Qt::Key_Escape); }, 6},
        {"closing a menu over the main window",
         [&] {
             menu.popup(window->mapToGlobal(QPoint(20, 20)));
             QTest::keyClick(&menu, Qt::Key_Escape);
         },
         6},
        {"in the main window", [&] { QTest::keyClick(window->thumbnailView(), Qt::Key_Escape); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = root.filePath(QStringLiteral("moved/%1/").arg(QLatin1String(c.what)));
        ASSERT_TRUE(QDir().mkpath(target));
        for (int i = 0; i < 6; ++i)
            picture(QStringLiteral("p%1.jpg").arg(i));
        window->RefreshFiles();
        ASSERT_TRUE(finishListing(*window));
        ASSERT_EQ(window->thumbnailView()->count(), 6);
        window->thumbnailView()->selectAll();
        boxes.texts.clear();
        dialogs.answers = {target};
        OpenFileMenu(*window);
        Item(*window, "mnuMove")->trigger();
        ASSERT_TRUE(window->commands()->fileOperationRunning());
        c.pressEsc();
        ASSERT_TRUE(until([&] { return !window->commands()->fileOperationRunning(); }));
        EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), c.moved);
        const QStringList said = c.moved == 6
            ? QStringList()
            : QStringList{
                "Move To was stopped: 1 of the 6 chosen files were moved; the other 5 were left as they were."};
        EXPECT_EQ(boxes.texts, said);
        ASSERT_TRUE(finishListing(*window));
    }
}

} // namespace
