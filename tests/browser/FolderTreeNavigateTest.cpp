// A folder typed into the folder box is listed even where the tree has no row for it: a
// folder the tree hides (its name starts with a dot) or one whose parent the tree is still
// reading in the background.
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

} // namespace
