// A folder typed into the folder box is listed even where the tree has no row for it: a
// folder the tree hides (its name starts with a dot) or one whose parent the tree is still
// reading in the background. Only the user's choice is picked: not a current row the model
// moves by itself.
#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "browser/views/FolderTree.h"

namespace {

TEST(FolderTreeNavigate, AFolderWithoutATreeRowIsListedAllTheSame)
{
    QTemporaryDir dir;
    for (const char* folder : {"trip/day one", "trip/.thumbnails"})
        ASSERT_TRUE(QDir(dir.path()).mkpath(QLatin1String(folder)));
    browser::FolderTree tree;
    tree.resize(300, 400);
    tree.show();
    QSignalSpy picked(&tree, &browser::FolderTree::itemPicked);
    QSignalSpy loaded(tree.model(), SIGNAL(directoryLoaded(QString)));
    for (const char* folder : {"trip/day one", "trip/.thumbnails"}) {
        picked.clear();
        const QString path = dir.filePath(QLatin1String(folder));
        tree.navigate(path);
        ASSERT_EQ(picked.size(), 1) << folder;
        // Once "trip" is read, the tree knows its hidden folder and gives it no row.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (const QList<QVariant>& signal : loaded)
                if (signal.at(0).toString() == dir.filePath(QStringLiteral("trip")))
                    return true;
            return false;
        }));
        EXPECT_EQ(picked.at(0).at(0).toString(), path) << folder;
        EXPECT_EQ(picked.at(0).at(1).toString(), QFileInfo(path).fileName()) << folder;
    }
}

// A folder that is not there is not navigated to: nothing is picked from elsewhere, and the
// caller learns it.
TEST(FolderTreeNavigate, AFolderThatDoesNotExistIsNotPicked)
{
    QTemporaryDir dir;
    browser::FolderTree tree;
    QSignalSpy picked(&tree, &browser::FolderTree::itemPicked);
    for (const QString& path : {QString(), dir.filePath(QStringLiteral("nowhere"))})
        EXPECT_FALSE(tree.navigate(path)) << path.toStdString();
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_TRUE(tree.navigate(dir.path()));
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString(), dir.path());
}

// The picked folder renamed elsewhere: the model moves the current row to another folder,
// which is not picked; a click on that row picks it.
TEST(FolderTreeNavigate, TheCurrentRowMovedByTheModelIsNotPickedUntilClicked)
{
    QTemporaryDir dir;
    for (const char* folder : {"attic", "trip", "zoo"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(folder)));
    browser::FolderTree tree;
    tree.resize(300, 400);
    tree.show();
    auto* model = qobject_cast<QFileSystemModel*>(tree.model());
    ASSERT_NE(model, nullptr);
    QSignalSpy picked(&tree, &browser::FolderTree::itemPicked);
    tree.navigate(dir.filePath(QStringLiteral("trip")));
    ASSERT_EQ(picked.size(), 1);
    const QModelIndex parent = model->index(dir.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(parent) == 3; }, 10000));
    const QPersistentModelIndex trip = tree.currentIndex();
    ASSERT_EQ(model->filePath(trip), dir.filePath(QStringLiteral("trip")));

    picked.clear();
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("trip"), QStringLiteral("trip renamed")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !trip.isValid(); }, 10000));
    const QModelIndex moved = tree.currentIndex();
    ASSERT_TRUE(moved.isValid());
    EXPECT_TRUE(picked.isEmpty());

    tree.scrollTo(moved);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(moved).center());
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString(), model->filePath(moved));
    EXPECT_TRUE(tree.selectionModel()->isSelected(moved));
}

} // namespace
