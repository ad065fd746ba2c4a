#include <QFileSystemModel>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

#include "MainWindowTestSupport.h"
#include "browser/listing/ImagingBridge.h"
#include "browser/views/FolderTree.h"
#include "browser/views/ThumbnailView.h"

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return (other = model->index(root.filePath("other"))).isValid(); }, 10000));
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

// The tree opens at the listed folder with the folders beside it read too, not only the
// path down to it.
TEST_F(InSightFixture, TheTreeShowsTheFoldersBesideTheListedOne)
{
    picture("a.jpg");
    QDir(root.path()).mkpath("other");
    store->set("Globals", "gsPath", photos());
    auto window = start();
    const auto* model = static_cast<const QFileSystemModel*>(window->folderTree()->model());
    const QModelIndex parent = model->index(root.path());
    const auto shown = [model, parent] {
        QStringList names;
        for (int row = 0; row < model->rowCount(parent); ++row)
            names << model->index(row, 0, parent).data().toString();
        names.sort();
        return names;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return shown() == QStringList({"home", "other", "photos"});
        },
        10000))
        << shown().join(", ").toStdString();
}

// The rows of the view's pending cells that stand in its viewport.
QList<int> PendingRowsInView(ThumbnailView& view)
{
    QList<int> rows;
    for (int row = view.firstPendingRow(); row < view.count(); ++row)
        if (view.viewport()->rect().intersects(view.visualItemRect(view.item(row))))
            rows << row;
    return rows;
}

// Every file of a listing has its cell from the start; the workers take the files in
// listing order (the first screen first, on every worker), and the cells the user scrolls
// to are taken before any file between, shown as soon as made. The listing ends with every
// file in order.
TEST_F(InSightFixture, CellsScrolledIntoViewAreMadeBeforeTheRest)
{
    QStringList names;
    for (int i = 0; i < 240; ++i)
        names << picture(QStringLiteral("p%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
    store->set("Globals", "gsPath", photos());
    auto window = start();
    window->resize(900, 700);
    window->show();
    ThumbnailView& view = *window->thumbnailView();

    std::atomic<bool> open{false};
    std::mutex mutex;
    std::map<int, int> takenAt; // turn -> index
    window->thumbnailSource()->setWorkHook([&](int index, int turn) {
        {
            std::lock_guard lock(mutex);
            takenAt[turn] = index;
        }
        while (!open)
            QThread::msleep(1);
    });
    int shownAhead = 0;
    QObject::connect(window->thumbnailSource(), &ThumbnailSource::thumbnailAhead, [&] { ++shownAhead; });
    window->BrowseImages(1);
    ASSERT_TRUE(untilFolderRead(*window));
    ASSERT_EQ(view.pendingCount(), names.size());
    QCoreApplication::processEvents(); // lays the cells out
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QCoreApplication::processEvents(); // the view reports what came into sight
    const QList<int> inView = PendingRowsInView(view);
    ASSERT_FALSE(inView.isEmpty());
    ASSERT_GT(inView.first(), 100);
    open = true;
    ASSERT_TRUE(finishListing(*window));
    const auto inTurn = [&] {
        std::lock_guard lock(mutex);
        QList<int> indices;
        for (const auto& [turn, index] : takenAt)
            indices << index;
        return indices;
    };

    // In the order of taking: what the workers had taken before the scroll (the first
    // screen's first files), then every cell in view, then the rest in listing order.
    const QList<int> taken = inTurn();
    int early = 0;
    while (early < taken.size() && !inView.contains(taken.at(early)))
        ++early;
    EXPECT_LE(early, QThread::idealThreadCount());
    QList<int> rest;
    for (int i = 0; i < names.size(); ++i)
        if (!inView.contains(i))
            rest << i;
    QList<int> head = taken.mid(0, early), middle = taken.mid(early, inView.size());
    std::sort(head.begin(), head.end());
    std::sort(middle.begin(), middle.end());
    EXPECT_EQ(head, rest.mid(0, early));
    EXPECT_EQ(middle, inView);
    EXPECT_EQ(taken.mid(early + inView.size()), rest.mid(early));
    EXPECT_EQ(shownAhead, inView.size());
    EXPECT_EQ(view.pendingCount(), 0);
    EXPECT_EQ(window->lbFilTiffs(), names);
    EXPECT_EQ(view.paths(), names);

    // Without a scroll the files are taken in listing order: the first screen first.
    {
        std::lock_guard lock(mutex);
        takenAt.clear();
    }
    ASSERT_TRUE(list(*window, 1));
    QList<int> order;
    for (int i = 0; i < names.size(); ++i)
        order << i;
    EXPECT_EQ(inTurn(), order);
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
