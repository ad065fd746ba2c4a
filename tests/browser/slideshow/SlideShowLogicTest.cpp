/*
 * Checks the slide show's rules without opening a window: key mapping, stepping, gamma, captions,
 * adding to the album, the choice of slides and the date text. Most cases build a SlideShowLogic
 * over made-up paths and a PhotoAlbum that starts empty, so no picture is loaded and the album is
 * read back to see what was added. The date case is the exception: it writes real pictures and
 * needs exiftool on the PATH.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "browser/album/PhotoAlbum.h"
#include "browser/slideshow/SlideShowLogic.h"
#include "platform/text/GeneralDate.h"

using namespace browser::slideshow;
using browser::album::PhotoAlbum;

namespace {

TEST(SlideKeys, EachKeyHasItsAction)
{
    // Up steps forward and Down steps back, the reverse of list scrolling. N acts only while the
    // key goes to the picture, so it is listed with both values of onPicture.
    const struct
    {
        int key;
        bool onPicture;
        SlideAction action;
    } cases[] = {
        {Qt::Key_Return, false, SlideAction::Add},      {Qt::Key_Enter, true, SlideAction::Add},
        {Qt::Key_Escape, false, SlideAction::Close},    {Qt::Key_Left, true, SlideAction::Previous},
        {Qt::Key_Up, false, SlideAction::Next},         {Qt::Key_Right, true, SlideAction::Next},
        {Qt::Key_Down, false, SlideAction::Previous},   {Qt::Key_Equal, true, SlideAction::GammaUp},
        {Qt::Key_Minus, false, SlideAction::GammaDown}, {Qt::Key_N, true, SlideAction::Night},
        {Qt::Key_N, false, SlideAction::None},          {Qt::Key_Space, true, SlideAction::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ActionForKey(c.key, c.onPicture), c.action) << c.key << " " << c.onPicture;
}

TEST(SlideShowLogic, SteppingWrapsAround)
{
    PhotoAlbum album;
    SlideShowLogic show({"/a.jpg", "/b.jpg", "/c.jpg"}, album);
    // Stepping back from slide 0 of 3 lands on 2, and the next step forward returns to 0.
    show.previous();
    EXPECT_EQ(show.current(), 2);
    show.next();
    EXPECT_EQ(show.current(), 0);
    show.next();
    EXPECT_EQ(show.currentPath(), QStringLiteral("/b.jpg"));
}

TEST(SlideShowLogic, GammaStaysWithinItsRange)
{
    PhotoAlbum album;
    SlideShowLogic show({"/a.jpg"}, album);
    // Gamma starts at 100 and moves by 5: 79 steps give 100 + 395 = 495. The next would be 500 and
    // is held at 499, where it stays.
    for (int i = 0; i < 79; ++i)
        show.stepGamma(true);
    EXPECT_EQ(show.gamma(), 495);
    EXPECT_EQ(show.stepGamma(true), 499);
    EXPECT_EQ(show.stepGamma(true), 499);
    show.pictureShown();
    EXPECT_EQ(show.gamma(), 100);
    // Going down, 19 steps give 100 - 95 = 5, and the next stops at 1 rather than 0.
    for (int i = 0; i < 19; ++i)
        show.stepGamma(false);
    EXPECT_EQ(show.gamma(), 5);
    EXPECT_EQ(show.stepGamma(false), 1);
}

TEST(SlideShowLogic, AddingPutsTheSlideInTheAlbumOnceAndTheCaptionSaysSo)
{
    PhotoAlbum album;
    SlideShowLogic show({"/p/a.jpg", "/p/b.jpg"}, album);
    EXPECT_EQ(show.caption("D"), QStringLiteral("Slide Show  Image: 1 of 2  File: /p/a.jpg  Date: D"));
    EXPECT_TRUE(show.addToAlbum());
    // A repeated add returns false and leaves a single entry, while the caption keeps its added
    // mark.
    EXPECT_FALSE(show.addToAlbum());
    EXPECT_EQ(album.listedPaths(), QStringList{"/p/a.jpg"});
    EXPECT_EQ(show.caption("D"),
              QStringLiteral("Slide Show  Image: 1 of 2  File: /p/a.jpg  (Added to Photo Album)  Date: D"));
}

TEST(SlideShowLogic, EmptyShowIsSafe)
{
    PhotoAlbum album;
    SlideShowLogic show({}, album);
    show.next();
    show.previous();
    EXPECT_FALSE(show.addToAlbum());
    EXPECT_TRUE(show.currentPath().isEmpty());
    EXPECT_TRUE(album.isEmpty());
}

TEST(SlidesForMode, FolderSelectionOrAlbum)
{
    const QStringList listed{"/a", "/b", "/c"};
    EXPECT_EQ(SlidesForMode(0, listed, {}, {"/z"}), listed);
    // The selection keeps its own order, /c before /b, instead of the folder's.
    EXPECT_EQ(SlidesForMode(1, listed, {"/c", "/b"}, {"/z"}), (QStringList{"/c", "/b"}));
    EXPECT_EQ(SlidesForMode(2, listed, {}, {"/z"}), QStringList{"/z"});
    // An empty album gives no slides; it does not fall back to the folder.
    EXPECT_TRUE(SlidesForMode(2, listed, {}, {}).isEmpty());
}

TEST(SlideDate, ExifDateTakenOrTheFileDate)
{
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("taken.jpg");
    const QString bmp = dir.filePath("plain.bmp");
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(jpeg));
    ASSERT_TRUE(image.save(bmp));
    ASSERT_EQ(
        QProcess::execute("exiftool", {"-q", "-overwrite_original", "-DateTimeOriginal=2004:03:05 14:07:09", jpeg}), 0);
    // The JPEG was written a moment ago, so this 2004 date can only come from the tag. The BMP
    // carries no such tag and falls back to its modification time.
    EXPECT_EQ(SlideDateText(jpeg), QStringLiteral("Mar 05,2004  2:07:09 PM"));
    EXPECT_EQ(SlideDateText(bmp), platform::FormatGeneralDate(QFileInfo(bmp).lastModified()));
}

} // namespace
