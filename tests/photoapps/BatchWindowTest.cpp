// The batch conversion window: its defaults, the photo set it restores, and the output
// folder tree.
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "PhotoappsFixtures.h"
#include "photoapps/convert/ConversionLog.h"
#include "photoapps/convert/frmApplicationBatchConversion.h"
#include "photoset/PhotoSet.h"
#include "platform/settings/SettingsStore.h"

namespace {

TEST(BatchWindow, OpensWithItsDefaultsAndRestoresThePhotoSet)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    FakeMainWindow main;
    main.listed = {"/p/a.jpg"};
    main.album = {"/p/x.jpg", "/p/y.jpg"};
    photoapps::convert::ConversionLog log;
    {
        photoapps::convert::frmApplicationBatchConversion window(main, {"Lumora", dir.path() + "/", 250}, store, log);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumora  Batch File Conversion/Process"));
        EXPECT_EQ(window.findChild<QLineEdit*>("txtQuality")->text(), QStringLiteral("250"));
        EXPECT_EQ(window.photoSet()->workingList(), QStringList{"/p/a.jpg"});
        window.FolderView1_FolderClick(QStringLiteral("/a"));
        EXPECT_EQ(window.outputFolder(), QStringLiteral("/a/"));
        window.photoSet()->chooseSource(2);
        window.reject();
    }
    EXPECT_EQ(store.get("BatchConversion", "optSelectList.value"), QStringLiteral("True"));
    photoapps::convert::frmApplicationBatchConversion again(main, {"Lumora", dir.path() + "/", 10}, store, log);
    EXPECT_EQ(again.photoSet()->workingList(), (QStringList{"/p/x.jpg", "/p/y.jpg"}));
}

// The output folder tree opens on the folder the window names: selected, expanded down to
// it and itself, and in sight once its parents' folders have come in.
TEST(BatchWindow, OutputFolderTreeOpensOnTheOutputFolder)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    const QString output = dir.path() + QStringLiteral("/trips/2004");
    ASSERT_TRUE(QDir().mkpath(output + QStringLiteral("/day one")));
    FakeMainWindow main;
    photoapps::convert::ConversionLog log;
    photoapps::convert::frmApplicationBatchConversion window(main, {"Lumora", output + "/", 80}, store, log);
    window.show();
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("FolderView1"));
    ASSERT_NE(tree, nullptr);
    auto* folders = qobject_cast<QFileSystemModel*>(tree->model());
    const QModelIndex current = tree->currentIndex();
    ASSERT_EQ(folders->filePath(current), output);
    EXPECT_TRUE(tree->selectionModel()->isSelected(current));
    for (QModelIndex folder = current; folder.isValid(); folder = folder.parent())
        EXPECT_TRUE(tree->isExpanded(folder)) << folders->filePath(folder).toStdString();
    // Every folder on the way has listed all its subfolders, the output folder's own too.
    const auto loaded = [&] {
        for (QModelIndex folder = current; folder.isValid(); folder = folder.parent()) {
            const QDir onDisk(folders->filePath(folder));
            if (folders->rowCount(folder) != onDisk.entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size())
                return false;
        }
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(loaded, 20000));
    QCoreApplication::processEvents(); // the sort and the layout that follow a listing
    EXPECT_TRUE(tree->viewport()->rect().contains(tree->visualRect(current)));
    EXPECT_GT(tree->verticalScrollBar()->value(), 0) << "the tree scrolled down from /";
}

} // namespace
