// "Selected Images in Folder" as the photo applications and the print setup count it from
// the main window: the items clicked in the view in use, each by its own path, before and
// after the album is tiled into the browser (which replaces the thumbnails and the listed
// files but leaves the list view's rows).
#include "browser/app/MainWindowPhotoSources.h"
#include "browser/app/TiledViewFixture.h"
#include "photoset/PhotoSet.h"

using namespace browser;

namespace {

using PhotoSourcesFixture = TiledViewFixture;

TEST_F(PhotoSourcesFixture, SelectedImagesAreTheClickedItemsInEitherViewBeforeAndAfterTiling)
{
    makePhotos();
    for (const ViewCase& c : kViewCases) {
        SCOPED_TRACE(::testing::Message() << "thumbnails " << c.thumbnails << ", tiled " << c.tile);
        open(c);
        ASSERT_FALSE(HasFatalFailure());
        clickItems(*window, {2, 0});
        const QStringList clicked = {shown(c)[0], shown(c)[2]}; // in view order

        const MainWindowPhotoSources sources(*window);
        photoset::PhotoSet set(sources, {});
        set.CountPhotoSets();
        set.chooseSource(1);
        EXPECT_EQ(set.selectedImages(), clicked);
        EXPECT_EQ(set.workingList(), clicked);
        EXPECT_EQ(set.countText(1), QStringLiteral("2"));
    }
}

} // namespace
