#include <QFileSystemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/FolderTree.h"
#include "browser/ThumbnailView.h"

using namespace browser;

namespace {

struct InSightFixture : ::testing::Test, MainWindowFixture
{
    /// What was true of the window when the first thumbnail of a listing came in.
    struct FirstThumbnail
    {
        bool seen = false;
        bool viewVisible = false;
        QStringList highlighted; ///< folders the tree highlighted
    };

    static void watch(frmBrowserMain& window, FirstThumbnail& first)
    {
        QObject::connect(window.thumbnailView()->model(), &QAbstractItemModel::rowsInserted, [&window, &first] {
            if (first.seen)
                return;
            first.seen = true;
            first.viewVisible = window.thumbnailView()->isVisible();
            const FolderTree* tree = window.folderTree();
            for (const QModelIndex& index : tree->selectionModel()->selectedRows())
                first.highlighted << index.data(Qt::DisplayRole).toString();
        });
    }
};

// The listing of the stored folder at start-up fills a visible view, as a later one does.
TEST_F(InSightFixture, StartUpListingFillsAVisibleView)
{
    picture("a.jpg");
    store->set("Globals", "gsPath", photos());
    frmBrowserMain window;
    window.setSettingsStore(store.get());
    FirstThumbnail first;
    watch(window, first);
    window.Form_Load();
    ASSERT_TRUE(finishListing(window));
    ASSERT_TRUE(first.seen);
    EXPECT_TRUE(first.viewVisible);
    EXPECT_EQ(first.highlighted, QStringList({"photos"}));
}

// A folder clicked in the tree is highlighted while it is listed, not the one before.
TEST_F(InSightFixture, ClickedFolderIsHighlightedDuringItsListing)
{
    picture("a.jpg");
    QDir(root.path()).mkpath("other");
    picture("../other/b.jpg");
    store->set("Globals", "gsPath", photos());
    auto window = start();
    FolderTree* tree = window->folderTree();
    const auto* model = static_cast<const QFileSystemModel*>(tree->model());
    QModelIndex other;
    for (int i = 0; i < 200 && !(other = model->index(root.filePath("other"))).isValid(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(other.isValid());
    tree->scrollTo(other);
    QTest::qWait(10);
    const QRect rect = tree->visualRect(other);
    ASSERT_FALSE(rect.isEmpty());

    FirstThumbnail first;
    watch(*window, first);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_TRUE(finishListing(*window));
    ASSERT_TRUE(first.seen);
    EXPECT_EQ(first.highlighted, QStringList({"other"}));
    EXPECT_EQ(globals().gsPath, root.filePath("other") + "/");
}

// As a listing fills, the view follows its last cell, once per turn of the event loop; the
// first cell shown at the end wins over a follow still pending.
TEST(ThumbnailViewFollow, FollowsTheLastCellAndEndsOnTheFirst)
{
    ThumbnailView view;
    view.resize(300, 200);
    view.show();
    QImage cell(100, 75, QImage::Format_RGB32);
    cell.fill(Qt::darkGreen);
    const auto inView
        = [&view](int index) { return view.viewport()->rect().intersects(view.visualItemRect(view.item(index))); };
    for (int i = 0; i < 300; ++i) {
        view.insertThumbnail(i, cell, QStringLiteral("p%1.jpg").arg(i), QStringLiteral("/p%1.jpg").arg(i));
        view.followLastItem();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(inView(299));
    EXPECT_FALSE(inView(0));

    view.followLastItem();
    view.showFirstItem();
    QCoreApplication::processEvents();
    EXPECT_TRUE(inView(0));
    EXPECT_FALSE(inView(299));
}

} // namespace
