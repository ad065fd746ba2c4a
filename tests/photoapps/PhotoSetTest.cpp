/*
 * Drives the photo set and the batch conversion window through a FakeMainWindow, whose listing,
 * selections and album are plain fields that a test rewrites between calls. A test fills the fake,
 * builds the set, has it counted, then chooses a source and reads the working list back. The
 * window tests add a settings file in a temporary folder, so a second window on the same store
 * shows what closing the first one saved. The folder tree test uses real folders and has to wait
 * for their listing.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "PhotoappsFixtures.h"
#include "photoapps/convert/ConversionLog.h"
#include "photoapps/convert/frmApplicationBatchConversion.h"
#include "photoset/PhotoSet.h"
#include "photoset/PhotoSources.h"
#include "platform/settings/SettingsStore.h"

using photoset::PhotoSet;

namespace {

TEST(PhotoSet, TheSelectionIsTheSameInEitherViewAndStaysAsCounted)
{
    FakeMainWindow main;
    main.listed = {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg", "/p/e.jpg"};
    // Thumbnails are numbered from 0 and rows from 1, so {1, 3} here and {2, 4} below both mean
    // b.jpg and d.jpg.
    main.selectedThumbs = {1, 3};
    main.selectedRows = {2, 4};
    photoset::PhotoSet set(main, {});
    set.CountPhotoSets();
    EXPECT_EQ(set.selectedImages(), (QStringList{"/p/b.jpg", "/p/d.jpg"}));
    main.thumbnails = false;
    set.CountPhotoSets();
    EXPECT_EQ(set.selectedImages(), (QStringList{"/p/b.jpg", "/p/d.jpg"}));
    EXPECT_EQ(set.countText(0), QStringLiteral("5"));
    EXPECT_EQ(set.countText(1), QStringLiteral("2"));

    // Row 1 would be a.jpg, but nothing is counted again, so source 1 must still give the photos
    // selected at the last count.
    main.selectedRows = {1};
    set.chooseSource(1);
    EXPECT_EQ(set.workingList(), (QStringList{"/p/b.jpg", "/p/d.jpg"})) << "the snapshot stays";
    main.listed << "/p/f.jpg";
    set.chooseSource(0);
    EXPECT_EQ(set.workingList().size(), 6) << "the folder is read afresh";
    EXPECT_EQ(set.countText(0), QStringLiteral("5")) << "its count stays";
}

TEST(PhotoSet, RowsShowSizeAndDateAndAnEmptyAlbumEmptiesTheSet)
{
    QTemporaryDir dir;
    const QString photo = WriteTaggedJpeg(dir.path(), QStringLiteral("a.jpg"), 32, 24, {});
    FakeMainWindow main;
    main.listed = {photo};
    // gone.jpg is never created, and the same photo comes twice, so missing and duplicate entries
    // must each keep their row.
    main.album = {photo, dir.filePath(QStringLiteral("gone.jpg")), photo};
    photoset::PhotoSet set(main, {});
    set.CountPhotoSets();
    set.chooseSource(2);
    ASSERT_EQ(set.dataSet()->topLevelItemCount(), 3) << "a path twice gives two rows";
    EXPECT_EQ(set.dataSet()->topLevelItem(0)->text(1), QString::number(QFileInfo(photo).size()));
    EXPECT_FALSE(set.dataSet()->topLevelItem(0)->text(2).isEmpty());
    EXPECT_TRUE(set.dataSet()->topLevelItem(1)->text(1).isEmpty()) << "a missing file shows blanks";
    EXPECT_EQ(set.dataSet()->headerItem()->text(2), QStringLiteral("Modified"));
    // Choosing the source already in use must read the album again, or the three old rows would
    // stay.
    main.album.clear();
    set.chooseSource(2);
    EXPECT_EQ(set.totalFilesText(), QStringLiteral("0"));
    EXPECT_TRUE(set.workingList().isEmpty());
    set.setOptions(false, false, false);
    EXPECT_EQ(set.chosenSource(), -1);
}

TEST(BatchWindow, OpensWithItsDefaultsAndRestoresThePhotoSet)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    FakeMainWindow main;
    main.listed = {"/p/a.jpg"};
    main.album = {"/p/x.jpg", "/p/y.jpg"};
    photoapps::convert::ConversionLog log;
    {
        // The inner scope destroys this window before the second one opens, so the two share
        // nothing but the store, the log and the fake.
        photoapps::convert::frmApplicationBatchConversion window(main, {"Lumora", dir.path() + "/", 250}, store, log);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumora  Batch File Conversion/Process"));
        EXPECT_EQ(window.findChild<QLineEdit*>("txtQuality")->text(), QStringLiteral("250"));
        EXPECT_EQ(window.photoSet()->workingList(), QStringList{"/p/a.jpg"});
        // The folder comes without a closing slash and the window adds it.
        window.FolderView1_FolderClick(QStringLiteral("/a"));
        EXPECT_EQ(window.outputFolder(), QStringLiteral("/a/"));
        window.photoSet()->chooseSource(2);
        window.reject();
    }
    EXPECT_EQ(store.get("BatchConversion", "optSelectList.value"), QStringLiteral("True"));
    // The saved option wins over the opening default: this window starts on the album, not on
    // a.jpg as the first did.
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
    // The subfolder gives the output folder a child, so that its own expansion and listing can be
    // checked too.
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
    // The parent of a top-level index is invalid, which ends the walk after the root.
    for (QModelIndex folder = current; folder.isValid(); folder = folder.parent())
        EXPECT_TRUE(tree->isExpanded(folder)) << folders->filePath(folder).toStdString();
    // Every folder on the way has listed all its subfolders, the output folder's own too.
    const auto loaded = [&] {
        // QFileSystemModel lists folders in the background, so a row count below the one on disk
        // means that a listing is still under way.
        for (QModelIndex folder = current; folder.isValid(); folder = folder.parent()) {
            const QDir onDisk(folders->filePath(folder));
            if (folders->rowCount(folder) != onDisk.entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size())
                return false;
        }
        return true;
    };
    // The wait keeps the event loop running, without which the listings would not arrive, and ends
    // as soon as the counts agree.
    ASSERT_TRUE(QTest::qWaitFor(loaded, 20000));
    QCoreApplication::processEvents(); // the sort and the layout that follow a listing
    EXPECT_TRUE(tree->viewport()->rect().contains(tree->visualRect(current)));
    EXPECT_GT(tree->verticalScrollBar()->value(), 0) << "the tree scrolled down from /";
}

} // namespace
