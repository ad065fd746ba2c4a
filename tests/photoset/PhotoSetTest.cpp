// The photo-set selector over a fake main window: the three sources, their counts and
// the rows of the chosen set.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "photoset/FakePhotoSources.h"
#include "photoset/PhotoSet.h"

namespace {

// The selection is the view's own items, even ones the listed files do not hold (the
// list view's rows after the album was tiled over the thumbnails).
TEST(PhotoSet, TheSelectionIsTheViewsItemsAndStaysAsCounted)
{
    FakeMainWindow main;
    main.listed = {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg", "/p/e.jpg"};
    main.selected = {"/p/d.jpg", "/q/other.jpg"};
    photoset::PhotoSet set(main, {});
    set.CountPhotoSets();
    EXPECT_EQ(set.selectedImages(), (QStringList{"/p/d.jpg", "/q/other.jpg"}));
    main.selected = {"/p/b.jpg", "/p/d.jpg"};
    set.CountPhotoSets();
    EXPECT_EQ(set.selectedImages(), (QStringList{"/p/b.jpg", "/p/d.jpg"}));
    EXPECT_EQ(set.countText(0), QStringLiteral("5"));
    EXPECT_EQ(set.countText(1), QStringLiteral("2"));

    main.selected = {"/p/a.jpg"};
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
    const QString photo = dir.filePath(QStringLiteral("a.jpg"));
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(photo, "JPG"));
    FakeMainWindow main;
    main.listed = {photo};
    main.album = {photo, dir.filePath(QStringLiteral("gone.jpg")), photo};
    photoset::PhotoSet set(main, {});
    set.CountPhotoSets();
    set.chooseSource(2);
    ASSERT_EQ(set.dataSet()->topLevelItemCount(), 3) << "a path twice gives two rows";
    EXPECT_EQ(set.dataSet()->topLevelItem(0)->text(1), QString::number(QFileInfo(photo).size()));
    EXPECT_FALSE(set.dataSet()->topLevelItem(0)->text(2).isEmpty());
    EXPECT_TRUE(set.dataSet()->topLevelItem(1)->text(1).isEmpty()) << "a missing file shows blanks";
    EXPECT_EQ(set.dataSet()->headerItem()->text(2), QStringLiteral("Modified"));
    main.album.clear();
    set.chooseSource(2);
    EXPECT_EQ(set.totalFilesText(), QStringLiteral("0"));
    EXPECT_TRUE(set.workingList().isEmpty());
    set.setOptions(false, false, false);
    EXPECT_EQ(set.chosenSource(), -1);
}

} // namespace
