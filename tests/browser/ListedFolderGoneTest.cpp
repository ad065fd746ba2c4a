// The listed folder renamed or removed by another program, with the window idle or while
// it lists the folder: the tree's current row moves on by itself, and no other folder is
// listed for it.
#include <QComboBox>
#include <QFileSystemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/views/FolderTree.h"
#include "browser/views/ThumbnailView.h"
#include "platform/ui/MessageBoxes.h"

using namespace browser;

namespace {

struct GoneCase
{
    const char* what;
    bool removed; ///< removed, else renamed
    bool midListing;
};

struct ListedFolderGoneFixture : ::testing::Test, MainWindowFixture
{
    platform::ScriptedMessageBoxes boxes;
};

TEST_F(ListedFolderGoneFixture, NoOtherFolderIsListedWhenTheListedOneGoes)
{
    const GoneCase cases[] = {
        {"renamed, idle", false, false},
        {"removed, idle", true, false},
        {"renamed during its listing", false, true},
        {"removed during its listing", true, true},
    };
    int n = 0;
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The listed folder between two others with photos: either could take its row.
        const QString parent = photos() + QStringLiteral("case%1/").arg(n++);
        for (const char* folder : {"attic", "trip", "zoo"})
            for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
                picture(parent.mid(photos().size()) + folder + "/" + name);
        const QString trip = parent + "trip/";
        store->set("Globals", "gsPath", trip);
        const auto window = start();
        ASSERT_EQ(globals().gsPath, trip);
        const QStringList listed = window->lbFilTiffs();
        ASSERT_EQ(listed.size(), 4);

        // The tree has read the parent, and so watches it for changes.
        auto* model = qobject_cast<QFileSystemModel*>(window->folderTree()->model());
        ASSERT_NE(model, nullptr);
        const QModelIndex parentRow = model->index(parent.chopped(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(parentRow) == 3; }, 10000));
        const QPersistentModelIndex tripRow = model->index(trip.chopped(1));
        ASSERT_EQ(window->folderTree()->currentIndex(), tripRow);

        int listings = 0;
        QObject::connect(window->thumbnailView()->model(), &QAbstractItemModel::modelReset, [&] { ++listings; });
        if (c.midListing) {
            window->RefreshFiles();
            ASSERT_TRUE(window->listingRunning());
            listings = 0;
        }
        if (c.removed)
            ASSERT_TRUE(QDir(trip).removeRecursively());
        else
            ASSERT_TRUE(QDir().rename(trip, parent + "trip renamed"));
        // The tree sees the folder go: its current row moves to another folder.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tripRow.isValid(); }, 10000));
        EXPECT_TRUE(window->folderTree()->currentIndex().isValid());
        ASSERT_TRUE(finishListing(*window));

        EXPECT_EQ(listings, 0);
        EXPECT_EQ(globals().gsPath, trip);
        EXPECT_EQ(window->statusPanelText(4), trip);
        for (const char* other : {"attic/", "zoo/", "trip renamed/"})
            EXPECT_EQ(window->folderHistory()->findText(parent + other), -1) << other;
        if (!c.midListing) {
            EXPECT_EQ(window->lbFilTiffs(), listed);
        }
        for (const QString& path : window->lbFilTiffs())
            EXPECT_TRUE(path.startsWith(trip)) << path.toStdString();
    }
}

} // namespace
