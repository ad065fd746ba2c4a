// The viewer's toolbar on a desktop without an icon theme: every button shows a picture.
#include <gtest/gtest.h>

#include "ViewerFixtures.h"
#include "ViewerWindowFixture.h"
#include "support/ToolbarPictures.h"

namespace {

using namespace viewer;

TEST_F(ViewerWindowTest, EveryToolbarButtonShowsAPictureWithoutAnIconTheme)
{
    NoIconTheme bare;
    auto w = open(viewerfixtures::CameraJpeg(dir.path()));
    // 22 buttons less 4 separators, the two hidden ones included.
    EXPECT_EQ(ExpectEveryToolbarButtonShowsAPicture(*w), 18);
}

} // namespace
