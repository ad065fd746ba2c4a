/*
 * Starts real main windows and checks what they show after loading and what they write back on
 * closing. The fixture tests fill a private settings store and photo folder first, then call
 * start(), which loads the window and waits for its listing to end, so the checks see a settled
 * window. Settings are read back from the store once the window has closed. The object behind
 * globals() outlives each window, so a test that starts a second window resets it in between.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/panel/InfoPanel.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"
#include "browser/window/frmBrowserMain.h"

using namespace browser;

namespace {

TEST(MainWindowStart, CaptionIsProductVersionFifteenBlanksCompany)
{
    // Neither a settings store nor a tool registration is handed over here, unlike in start(), so
    // Form_Load has to manage without them.
    frmBrowserMain window;
    window.Form_Load();
    const QString caption = window.windowTitle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.objectName(), QStringLiteral("frmBrowserMain"));
    EXPECT_EQ(caption, QStringLiteral("Lumora Explorer 5.2.0") + QString(15, ' ') + globals().gsCompanyName);
    EXPECT_FALSE(globals().gsCompanyName.isEmpty());
    EXPECT_EQ(globals().gsImageFilePattern.size(), 257);
}

// gtest builds a new fixture for each test, which gives it an empty store, new folders and reset
// globals. The window holds a plain pointer to the store; as a local of the test body it is
// destroyed before the fixture that owns the store.
struct MainWindowStartFixture : ::testing::Test, MainWindowFixture
{
};

TEST_F(MainWindowStartFixture, EmptyStoreOpensAtTheDesignedPlaceInThumbnailModeWithSearchOff)
{
    auto window = start();
    // Stored positions count 15 units to the pixel, so 105 and 180 put the window at (7, 12).
    EXPECT_EQ(window->pos(), QPoint(105 / 15, 180 / 15));
    EXPECT_EQ(window->size(), QSize(792, 534));
    EXPECT_TRUE(window->thumbnailMode());
    EXPECT_TRUE(window->tileParent()->isVisible());
    EXPECT_TRUE(window->thumbnailView()->isVisible());
    EXPECT_FALSE(window->detailView()->isVisible());
    EXPECT_FALSE(window->searchChecked());
    EXPECT_FALSE(globals().gSearchOn);
    EXPECT_EQ(globals().gsImageTool.toInt(), 0);
    // An empty stored folder shows the home folder.
    EXPECT_EQ(globals().gsPath, root.filePath("home") + "/");
    EXPECT_EQ(window->statusPanelText(4), globals().gsPath);
    EXPECT_EQ(window->statusPanelText(3), "Total Images = 0");
    EXPECT_EQ(window->infoPanel()->content().typeIcon, 16);
    EXPECT_EQ(globals().gPreviewWidth, InfoPanel::kPreferredWidth);
}

TEST_F(MainWindowStartFixture, StoredSearchIsSwitchedOffAndStoredDetailModeShowsTheList)
{
    // The store must be filled before start(), because loading happens inside it.
    store->set("Settings", "mnuSearchOn.Checked", "True");
    store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", "False");
    store->set("Globals", "gsPath", photos());
    store->set("Globals", "gsImageTool", "3");
    picture("a.jpg");
    auto window = start();
    EXPECT_FALSE(window->searchChecked());
    EXPECT_FALSE(globals().gSearchOn);
    EXPECT_FALSE(window->thumbnailMode());
    EXPECT_TRUE(window->tileParent()->isVisible());
    EXPECT_TRUE(window->detailView()->isVisible());
    EXPECT_FALSE(window->thumbnailView()->isVisible());
    EXPECT_EQ(window->detailView()->rowCount(), 1);
    // The store holds text, so the type is checked as well as the value: "3" has to arrive as a
    // short.
    EXPECT_EQ(globals().gsImageTool.typeId(), QMetaType::Short);
    window->close();
    EXPECT_EQ(store->get("Settings", "mnuSearchOn.Checked"), "False");
    EXPECT_EQ(store->get("Globals", "gsImageTool"), "3");
}

TEST_F(MainWindowStartFixture, DamagedStoredToolStartsWithTheViewer)
{
    for (const char* stored : {"99999", "viewer", ""}) {
        // Without this reset, the tool left by the previous pass could hide a failed load.
        globals() = BrowserGlobals{};
        // 99999 is past the short maximum of 32767, "viewer" is no number and the last is empty;
        // all three end as 0.
        store->set("Globals", "gsImageTool", stored);
        auto window = start();
        EXPECT_EQ(globals().gsImageTool.typeId(), QMetaType::Short) << stored;
        EXPECT_EQ(globals().gsImageTool.toInt(), 0) << stored;
        window->close();
        EXPECT_EQ(store->get("Globals", "gsImageTool"), "0") << stored;
    }
}

TEST_F(MainWindowStartFixture, PositionBeyondTheScreenIsFitted)
{
    // 60000 / 15 is 4000 pixels down, so the top goes to 0 and the height is fitted to the screen.
    // The left edge, -300 / 15 = -20, is kept although it is negative.
    store->set("MainScreenSettings", "Me.TOp", "60000");
    store->set("MainScreenSettings", "Me.Left", "-300");
    auto window = start();
    EXPECT_EQ(window->pos().y(), 0);
    EXPECT_EQ(window->pos().x(), -20);
    EXPECT_EQ(window->height(), window->screen()->availableGeometry().height() - 30);
}

TEST_F(MainWindowStartFixture, CloseStoresPlaceViewModeAndFolderForTheNextStart)
{
    picture("a.jpg");
    store->set("Globals", "gsPath", photos());
    {
        // The inner scope destroys the first window before the second one is built.
        auto window = start();
        window->move(4, 30);
        window->findChild<QAction*>("mnuMainViewTileBoxTileFilename3")->trigger();
        EXPECT_FALSE(window->thumbnailMode());
        window->close();
    }
    // Pixels are multiplied back on saving: 4 * 15 = 60 and 30 * 15 = 450.
    EXPECT_EQ(store->get("MainScreenSettings", "Me.Left"), "60");
    EXPECT_EQ(store->get("MainScreenSettings", "Me.TOp"), "450");
    EXPECT_EQ(store->get("Settings", "mnuMainViewTileBoxTileImage.Checked"), "False");
    EXPECT_EQ(store->get("Globals", "gsPath"), photos());
    EXPECT_EQ(store->get("MainComboDirEntries", "cboDirPath.Text0"), photos());

    // With the globals cleared, the folder checked below can only come from the store.
    globals() = BrowserGlobals{};
    auto again = start();
    EXPECT_EQ(again->pos(), QPoint(4, 30));
    EXPECT_FALSE(again->thumbnailMode());
    EXPECT_TRUE(again->detailView()->isVisible());
    EXPECT_EQ(globals().gsPath, photos());
    EXPECT_EQ(again->folderHistory()->count(), 1);
    EXPECT_EQ(again->lbFilTiffs(), QStringList({photos() + "a.jpg"}));
}

TEST_F(MainWindowStartFixture, ExitSavesAndStoresTheSameAsOneSave)
{
    auto window = start();
    window->mnuMainFIleExit_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(store->get("MainScreenSettings", "Me.TOp"), "180");
    EXPECT_EQ(store->get("MainComboDirEntries", "cboDirPath.Text0"), root.filePath("home") + "/");
    // The fallback "absent" tells a missing key from an empty one: the unused second slot is
    // written as empty text.
    EXPECT_EQ(store->get("MainComboDirEntries", "cboDirPath.Text1", "absent"), "");
}

} // namespace
