/*
 * Switches the details list between its styles from the View menu of a real main window and checks
 * what is drawn, clicked and stored. Styles 0 to 2 are drawn by an icon list laid over the detail
 * view, and style 3 leaves that list hidden. The files and settings are put in place before the
 * window starts, because the start-up listing already uses them. Clicks are judged by the current
 * index and file in globals(), which outlive a window and so are reset where a test starts a
 * second one.
 */
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/common/ToolDispatch.h"
#include "browser/views/DetailView.h"
#include "platform/shell/FakeKeyState.h"
#include "platform/ui/MessageBoxes.h"

using namespace browser;

namespace {

struct ListStyleFixture : ::testing::Test, MainWindowFixture
{
    platform::ScriptedMessageBoxes boxes;
    platform::FakeKeyState keys;

    // Writes "False" for the thumbnail item so that the window comes up with the details list. A
    // style stored beforehand under "lvSelected.View" is left alone, which lets a test choose the
    // style to start in.
    std::unique_ptr<frmBrowserMain> startInDetails()
    {
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            picture(name);
        // An .ifl file is listed beside the pictures, so the tests count four rows: three photos
        // and this one last.
        textFile("d.ifl", "/x/a.jpg\n");
        store->set("Globals", "gsPath", photos());
        store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", "False");
        return start();
    }

    // Gathers the names of all checked items, so comparing the result with a single name also
    // proves that the other four are off.
    static QStringList checkedViewItems(frmBrowserMain& window)
    {
        QStringList checked;
        for (const char* name :
             {"mnuMainViewTileBoxTileImage", "mnuMainViewTileBoxTileFilename", "mnuMainViewTileBoxTileFilename1",
              "mnuMainViewTileBoxTileFilename2", "mnuMainViewTileBoxTileFilename3"}) {
            if (window.findChild<QAction*>(name)->isChecked())
                checked << name;
        }
        return checked;
    }
};

// Pairs a menu item with the number listStyle() must report and the QListView settings that this
// style has to produce.
struct StyleCase
{
    const char* item;
    int style;
    QListView::ViewMode mode;
    QListView::Flow flow;
    int iconSide;
};

// Every list style shows the same rows in the same order; a click on the third item
// makes the third file current whatever the style draws.
TEST_F(ListStyleFixture, EveryListStyleDrawsTheRowsAndClicksNameTheirOwnFile)
{
    ToolDispatch& dispatch = ToolDispatch::instance();
    QStringList opened;
    auto window = startInDetails();
    // After start-up, which registers the program's own tools.
    dispatch.registerImageTool(0, [&](const QString& f) { opened << f; });
    const QStringList expected = {photos() + "a.jpg", photos() + "b.jpg", photos() + "c.jpg", photos() + "d.ifl"};
    const StyleCase cases[] = {
        {"mnuMainViewTileBoxTileFilename", 0, QListView::IconMode, QListView::LeftToRight, 32},
        {"mnuMainViewTileBoxTileFilename1", 1, QListView::ListMode, QListView::LeftToRight, 16},
        {"mnuMainViewTileBoxTileFilename2", 2, QListView::ListMode, QListView::TopToBottom, 16},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.item);
        window->findChild<QAction*>(c.item)->trigger();
        // The rows are read after the listing triggered by the menu item has ended, otherwise they
        // could belong to the style before.
        ASSERT_TRUE(finishListing(*window));
        DetailView* view = window->detailView();
        EXPECT_EQ(checkedViewItems(*window), QStringList({c.item}));
        EXPECT_FALSE(window->thumbnailMode());
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->listStyle(), c.style);
        QListView* icons = view->iconList();
        ASSERT_TRUE(icons->isVisible());
        EXPECT_EQ(icons->viewMode(), c.mode);
        EXPECT_EQ(icons->flow(), c.flow);
        EXPECT_EQ(icons->movement(), QListView::Static);
        EXPECT_FALSE(icons->dragEnabled());
        EXPECT_EQ(icons->iconSize(), QSize(c.iconSide, c.iconSide));
        EXPECT_EQ(icons->geometry(), view->rect());
        EXPECT_EQ(window->lbFilTiffs(), expected);
        ASSERT_EQ(icons->model()->rowCount(), 4);
        for (int row = 0; row < 4; ++row) {
            const QModelIndex index = icons->model()->index(row, 0);
            EXPECT_EQ(index.data().toString(), expected.at(row).section('/', -1));
            // availableSizes() names the pictures the icon really holds, so a 32 pixel style needs
            // its own 32 pixel picture and not a scaled one of 16.
            const QList<QSize> sizes = index.data(Qt::DecorationRole).value<QIcon>().availableSizes();
            EXPECT_TRUE(sizes.contains(QSize(c.iconSide, c.iconSide))) << row;
        }
        EXPECT_TRUE(icons->selectionModel()->isRowSelected(0, QModelIndex()));

        // The styles place the third item differently, so the click point is taken from the
        // current layout: the middle of row 2.
        const QPoint third = icons->visualRect(icons->model()->index(2, 0)).center();
        ASSERT_EQ(view->rowAtPoint(third), 2);
        QTest::mouseClick(icons->viewport(), Qt::LeftButton, {}, third);
        EXPECT_EQ(globals().gCurrentItemIndex, 2);
        EXPECT_EQ(globals().gsCurrentFile, expected.at(2));
        EXPECT_EQ(view->pathAt(2), expected.at(2));

        // Beside the items: the index is -1 and the current file stays.
        const QPoint empty(icons->viewport()->width() - 2, icons->viewport()->height() - 2);
        // Two pixels in from the lower right corner must be free of items, or the click below
        // would test something else.
        ASSERT_EQ(view->rowAtPoint(empty), -1);
        QTest::mouseClick(icons->viewport(), Qt::LeftButton, {}, empty);
        EXPECT_EQ(globals().gCurrentItemIndex, -1);
        EXPECT_EQ(globals().gsCurrentFile, expected.at(2));

        // The index is -1 at this point, so the double click must itself make row 1 current before
        // the tool gets b.jpg.
        QTest::mouseDClick(icons->viewport(), Qt::LeftButton, {},
                           icons->visualRect(icons->model()->index(1, 0)).center());
        EXPECT_EQ(globals().gsCurrentFile, expected.at(1));
        ASSERT_FALSE(opened.isEmpty());
        // The list of opened files grows over the three styles, so the last entry is the one that
        // belongs to this round.
        EXPECT_EQ(opened.last(), expected.at(1));
    }

    window->findChild<QAction*>("mnuMainViewTileBoxTileFilename3")->trigger();
    EXPECT_EQ(window->detailView()->listStyle(), 3);
    EXPECT_FALSE(window->detailView()->iconList()->isVisible());
    EXPECT_EQ(checkedViewItems(*window), QStringList({"mnuMainViewTileBoxTileFilename3"}));
    // The dispatch is one shared object and its handler refers to a local list, so the handler
    // must go before the test returns.
    dispatch.clear();
}

TEST_F(ListStyleFixture, TheChosenStyleIsStoredAndDrawnAtTheNextStart)
{
    {
        // The inner block destroys the first window before the second one starts, and close()
        // comes first so that the settings are written.
        auto window = startInDetails();
        window->findChild<QAction*>("mnuMainViewTileBoxTileFilename2")->trigger();
        window->close();
    }
    EXPECT_EQ(store->get("Settings", "lvSelected.View"), "2");
    EXPECT_EQ(store->get("Settings", "mnuMainViewTileBoxTileFilename.Checked"), "False");

    // Fresh globals leave the store as the place from which the second window can learn the style.
    globals() = BrowserGlobals{};
    auto again = start();
    EXPECT_EQ(again->detailView()->listStyle(), 2);
    EXPECT_TRUE(again->detailView()->iconList()->isVisible());
    EXPECT_EQ(again->detailView()->iconList()->model()->rowCount(), 4);
    EXPECT_EQ(again->lbFilTiffs().size(), 4);
}

TEST_F(ListStyleFixture, ThumbnailModeHidesTheListWhateverItsStyle)
{
    // Style 0 is stored before the start, so the icon list is on screen when thumbnail mode has to
    // hide it.
    store->set("Settings", "lvSelected.View", "0");
    auto window = startInDetails();
    EXPECT_TRUE(window->detailView()->iconList()->isVisible());
    window->findChild<QAction*>("mnuMainViewTileBoxTileImage")->trigger();
    EXPECT_TRUE(window->thumbnailMode());
    EXPECT_FALSE(window->detailView()->isVisible());
    EXPECT_FALSE(window->detailView()->iconList()->isVisible());
    window->close();
    // Thumbnail mode is not a list style: the stored number stays at 0.
    EXPECT_EQ(store->get("Settings", "lvSelected.View"), "0");
}

} // namespace
