// "Selected Images in Folder" as the photo applications and the print setup count it from
// the main window: the items clicked in the view in use, each by its own path, before and
// after the album is tiled into the browser (which replaces the thumbnails and the listed
// files but leaves the list view's rows).
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "browser/MainWindowTestSupport.h"
#include "browser/album/PhotoAlbum.h"
#include "browser/album/frmBrowserImageFileList.h"
#include "browser/app/MainWindowPhotoSources.h"
#include "browser/app/ToolWindows.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"
#include "photoset/PhotoSet.h"
#include "support/QtPrinters.h"

using namespace browser;

namespace {

struct PhotoSourcesFixture : ::testing::Test, MainWindowFixture
{
    void SetUp() override { album::ProcessAlbum().clear(); }
    void TearDown() override { album::ProcessAlbum().clear(); }

    /// A photo outside the listed folder, added to the album.
    QString albumPhoto(const QString& name) const
    {
        const QString path = root.filePath(QStringLiteral("album/") + name);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(QColor(200, 90, 40));
        image.save(path);
        album::ProcessAlbum().append(path);
        return path;
    }

    static void tileTheAlbum(frmBrowserMain& window)
    {
        ToolWindows tools(window);
        tools.showPhotoAlbum();
        auto* albumWindow = window.findChild<album::frmBrowserImageFileList*>();
        ASSERT_NE(albumWindow, nullptr);
        albumWindow->mnuTileImages_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!albumWindow->isVisible(), 30000);
    }

    /// Clicks the third item of the view in use and Ctrl+clicks the first.
    static void clickThirdAndFirst(frmBrowserMain& window)
    {
        if (window.thumbnailMode()) {
            ThumbnailView* view = window.thumbnailView();
            ASSERT_GE(view->count(), 3);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(2)).center());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              view->visualItemRect(view->item(0)).center());
            return;
        }
        DetailView* view = window.detailView();
        ASSERT_GE(view->rowCount(), 3);
        const auto onRow = [view](int row) { return view->viewport()->mapFromGlobal(view->rowCentreOnScreen(row)); };
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onRow(2));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, onRow(0));
    }
};

TEST_F(PhotoSourcesFixture, SelectedImagesAreTheClickedItemsInEitherViewBeforeAndAfterTiling)
{
    const QStringList folder = {picture("a.jpg"), picture("b.jpg"), picture("c.jpg"), picture("d.jpg")};
    const QStringList tiled = {albumPhoto("x.jpg"), albumPhoto("y.jpg"), albumPhoto("z.jpg")};
    struct Case
    {
        bool thumbnails;
        bool tile;
        QStringList clicked; ///< the third and the first item of the view in use, in view order
    };
    const Case cases[] = {
        {true, false, {folder[0], folder[2]}},
        {false, false, {folder[0], folder[2]}},
        {true, true, {tiled[0], tiled[2]}},
        // The list view keeps the folder's rows while the listed files become the album's.
        {false, true, {folder[0], folder[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "thumbnails " << c.thumbnails << ", tiled " << c.tile);
        store->set("Globals", "gsPath", photos());
        store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", c.thumbnails ? "True" : "False");
        auto window = start();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_EQ(window->thumbnailMode(), c.thumbnails);
        if (c.tile) {
            tileTheAlbum(*window);
            ASSERT_EQ(window->lbFilTiffs(), tiled);
            ASSERT_EQ(window->thumbnailMode(), c.thumbnails) << "tiling keeps the view mode";
        }
        clickThirdAndFirst(*window);

        const MainWindowPhotoSources sources(*window);
        photoset::PhotoSet set(sources, {});
        set.CountPhotoSets();
        set.chooseSource(1);
        EXPECT_EQ(set.selectedImages(), c.clicked);
        EXPECT_EQ(set.workingList(), c.clicked);
        EXPECT_EQ(set.countText(1), QStringLiteral("2"));
    }
}

} // namespace
