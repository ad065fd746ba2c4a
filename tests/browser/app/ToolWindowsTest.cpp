/*
 * Drives the main window's tool windows, the photo album and the file finder, together with the
 * wallpaper command, through ToolWindows and the menu items. A test stores its settings and
 * pictures first, starts the window on them, and then acts on it and reads back the listing,
 * status panels or album. The album is one object shared by the whole process, so the fixture
 * empties it around each test. Tiling runs through the event loop, so its results are read only
 * after a wait.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "browser/MainWindowTestSupport.h"
#include "browser/album/PhotoAlbum.h"
#include "browser/album/frmBrowserImageFileList.h"
#include "browser/app/ToolWindows.h"
#include "browser/common/ToolDispatch.h"
#include "browser/find/frmLocate.h"
#include "browser/views/ThumbnailView.h"
#include "platform/shell/FakeKeyState.h"
#include "platform/shell/FakeShell.h"
#include "platform/ui/MessageBoxes.h"

using namespace browser;

namespace {

// The process album outlives each test, so it is cleared on both sides: entries left by one test
// would otherwise alter the listings and totals of the next.
struct ToolWindowsFixture : ::testing::Test, MainWindowFixture
{
    platform::ScriptedMessageBoxes boxes;
    platform::FakeKeyState keys;
    platform::FakeShell shell;

    void SetUp() override { album::ProcessAlbum().clear(); }
    void TearDown() override { album::ProcessAlbum().clear(); }

    // The folder and view mode are stored before start() so that the window comes up on them.
    // Pictures a test expects in the first listing must also exist by then.
    std::unique_ptr<frmBrowserMain> startInThumbnails()
    {
        store->set("Globals", "gsPath", photos());
        store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", "True");
        return start();
    }
};

TEST_F(ToolWindowsFixture, SelectionGoesToTheAlbumOnceInListingOrder)
{
    picture("a.jpg");
    picture("b.jpg");
    picture("c.jpg");
    auto window = startInThumbnails();
    ToolWindows tools(*window);
    ThumbnailView* view = window->thumbnailView();
    view->clearSelection();
    // Selected in the order 2, 0 but expected in the album as 0, 2, so the result follows the
    // listing and not the order of selection.
    view->item(2)->setSelected(true);
    view->item(0)->setSelected(true);
    tools.AddSelectionToAlbum();
    // The second call must add nothing, as both photos are already in the album.
    tools.AddSelectionToAlbum();
    EXPECT_EQ(album::ProcessAlbum().listedPaths(), (QStringList{window->lbFilTiffs()[0], window->lbFilTiffs()[2]}));
}

TEST_F(ToolWindowsFixture, MainWindowCommandsOpenTheToolWindows)
{
    picture("a.jpg");
    auto window = startInThumbnails();
    // The menu items reach the tool windows through the dispatcher, so registration has to come
    // before the triggers.
    RegisterToolWindows(ToolDispatch::instance(), *window);
    for (const char* name : {"mnuShowEditImageFileList", "mnuFileFiles"}) {
        QAction* action = window->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    auto* albumWindow = window->findChild<album::frmBrowserImageFileList*>();
    ASSERT_NE(albumWindow, nullptr);
    EXPECT_TRUE(albumWindow->isVisible());
    EXPECT_EQ(albumWindow->windowTitle(), globals().gsProductName + "  Photo Album");
    auto* locate = window->findChild<find::frmLocate*>();
    ASSERT_NE(locate, nullptr);
    EXPECT_TRUE(locate->isVisible());
    EXPECT_EQ(locate->folder(), globals().gsPath);

    // Added to the process album directly, then read through the dispatcher, which shows that both
    // see the same album.
    album::ProcessAlbum().append(photos() + "a.jpg");
    EXPECT_EQ(ToolDispatch::instance().albumFiles(), QStringList{photos() + "a.jpg"});
    // The dispatcher is shared by the process, while the window given to the registration dies
    // with this test; clearing it keeps the registrations from outliving the window.
    ToolDispatch::instance().clear();
}

// Find Files' Exit ends the program at once, as closing the main window does, but saves
// nothing: the settings changed during the run stay unwritten.
TEST_F(ToolWindowsFixture, FindFilesExitEndsTheProgramWithoutSaving)
{
    picture("a.jpg");
    auto window = startInThumbnails();
    ToolWindows tools(*window);
    tools.showFindFiles();
    auto* locate = window->findChild<find::frmLocate*>();
    ASSERT_NE(locate, nullptr);
    // Makes the running setting differ from the stored one, so that a save on exit would show up
    // in the store.
    globals().gsPath = root.filePath("elsewhere/");
    QAction* exitItem = nullptr;
    // Searches the first menu by its text, mnemonic included; exitItem stays null when nothing
    // matches, and the assertion below stops the test before it is used.
    for (QAction* action : locate->menuBar()->actions().first()->menu()->actions())
        exitItem = action->text() == "E&xit" ? action : exitItem;
    ASSERT_NE(exitItem, nullptr);
    exitItem->trigger();
    EXPECT_TRUE(window->hasClosed());
    EXPECT_EQ(store->get("Globals", "gsPath").toStdString(), photos().toStdString());
    // The test program goes on: the application's loop, run once, takes the exit, and the
    // later tests' modal windows stay up instead of closing at once.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(ToolWindowsFixture, TileReplacesTheListingWithTheAlbum)
{
    picture("a.jpg");
    const QString other = picture("sub/x.png", 200, 100);
    const QString first = picture("sub/y.png");
    auto window = startInThumbnails();
    album::ProcessAlbum().append(other);
    // This path has no file behind it. It is left out of the tiled listing, and the photos around
    // it keep their album order.
    album::ProcessAlbum().append(photos() + "gone.jpg");
    album::ProcessAlbum().append(first);
    ToolWindows tools(*window);
    tools.showPhotoAlbum();
    auto* albumWindow = window->findChild<album::frmBrowserImageFileList*>();
    ASSERT_NE(albumWindow, nullptr);
    albumWindow->mnuTileImages_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !albumWindow->isVisible(); }, 30000));
    EXPECT_EQ(window->lbFilTiffs(), (QStringList{other, first}));
    EXPECT_EQ(window->thumbnailView()->paths(), (QStringList{other, first}));
    EXPECT_EQ(window->statusPanelText(4), "Photo Album");
    // One thumbnail less than the album's total: the missing file's row counts.
    EXPECT_EQ(window->statusPanelText(3), "Total Images = 3");
}

// A folder asked for while Tile Images is still making its thumbnails is the later request:
// it wins. The tile ends with nothing tiled, as after Esc, and the album window stays.
TEST_F(ToolWindowsFixture, AFolderAskedForDuringATileWinsOverIt)
{
    // Eight 1600 x 1200 photos give the tile enough work to be still running when the folder is
    // asked for.
    for (int i = 0; i < 8; ++i)
        album::ProcessAlbum().append(picture(QStringLiteral("album/p%1.jpg").arg(i), 1600, 1200));
    const QStringList folder = {picture("later/a1.jpg"), picture("later/b2.jpg")};
    picture("a.jpg");
    auto window = startInThumbnails();
    ToolWindows tools(*window);
    tools.showPhotoAlbum();
    auto* albumWindow = window->findChild<album::frmBrowserImageFileList*>();
    ASSERT_NE(albumWindow, nullptr);
    albumWindow->mnuTileImages_Click();
    ASSERT_TRUE(albumWindow->tilingAlbum()); // its thumbnails come through the event loop

    QComboBox* box = window->folderHistory();
    box->setEditText(photos() + "later");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // Both conditions are needed: the tile has to end and the folder's own listing has to finish
    // before the results can be compared.
    ASSERT_TRUE(until([&] { return !albumWindow->tilingAlbum() && !window->listingRunning(); }));
    QTest::qWait(50); // anything already on its way lands
    EXPECT_EQ(window->lbFilTiffs(), folder);
    EXPECT_EQ(window->thumbnailView()->paths(), folder);
    EXPECT_EQ(window->statusPanelText(4), photos() + "later/");
    EXPECT_TRUE(albumWindow->isVisible());
}

TEST_F(ToolWindowsFixture, WallpaperOfTheCurrentFileOrNothing)
{
    const QString photo = picture("a.jpg");
    auto window = startInThumbnails();
    ToolWindows tools(*window);
    // The desktop name is overridden for the test, so that the program chosen does not depend on
    // the session the tests run in.
    const QByteArray oldDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", "");
    globals().gsCurrentFile = photos() + "missing.jpg";
    // A missing current file must give false and start no program, so the single start counted
    // further down belongs to the second call.
    EXPECT_FALSE(tools.setPhotoAsWallpaper());
    EXPECT_TRUE(shell.started.empty());
    globals().gsCurrentFile = photo;
    EXPECT_TRUE(tools.setPhotoAsWallpaper());
    // Restored before the assertions, since a failing ASSERT returns at once and would leave the
    // changed variable to later tests.
    qputenv("XDG_CURRENT_DESKTOP", oldDesktop);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].program, "feh");
    EXPECT_TRUE(QFile::exists(shell.started[0].arguments.last()));
}

} // namespace
