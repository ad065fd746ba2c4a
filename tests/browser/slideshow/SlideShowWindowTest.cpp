/*
 * Drives a real frmSlideShow with simulated key presses and reads the outcome from its title, its
 * logic, the displayed pixels, the album and the settings store. Each test gets three small
 * pictures in a temporary folder, an empty album and a fresh settings file. Values to be found by
 * the window, such as a stored placement or an extra slide, have to be in place before it is
 * constructed.
 */
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "browser/album/PhotoAlbum.h"
#include "browser/slideshow/frmSlideShow.h"
#include "platform/imaging/ImageView.h"
#include "platform/settings/SettingsStore.h"

using namespace browser::slideshow;
using browser::album::PhotoAlbum;

namespace {

class SlideShowWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            QImage image(40, 30, QImage::Format_RGB32);
            // All slides share one flat grey, so a pixel can be compared between slides and its
            // position does not matter. PNG is lossless, which keeps the value exact.
            image.fill(qRgb(100, 100, 100));
            ASSERT_TRUE(image.save(dir.filePath(name)));
            slides.append(dir.filePath(name));
        }
    }

    QRgb shownPixel(frmSlideShow& window) { return window.picture()->image().pixels().pixel(5, 5); }

    // The folder must be declared before the store, whose initializer takes a path from it.
    QTemporaryDir dir;
    QStringList slides;
    PhotoAlbum album;
    platform::SettingsStore store{dir.filePath("settings.ini")};
};

TEST_F(SlideShowWindow, KeysStepAddAndWriteThePlacement)
{
    frmSlideShow window(slides, album, store);
    window.show();
    QWidget* picture = window.picture();
    EXPECT_TRUE(window.windowTitle().startsWith("Slide Show  Image: 1 of 3  File: " + slides[0] + "  Date: "));
    // Left wraps from slide 0 to 2, then Up, which means next, wraps back to 0. The two Return
    // presses therefore both act on slides[0], and the album must list it once.
    QTest::keyClick(picture, Qt::Key_Left);
    EXPECT_EQ(window.logic().current(), 2);
    QTest::keyClick(picture, Qt::Key_Up);
    EXPECT_EQ(window.logic().current(), 0);
    QTest::keyClick(picture, Qt::Key_Return);
    QTest::keyClick(picture, Qt::Key_Return);
    EXPECT_EQ(album.listedPaths(), QStringList{slides[0]});
    EXPECT_TRUE(window.windowTitle().contains("  (Added to Photo Album)  Date: "));
    QTest::keyClick(picture, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    // Closing writes the placement. The keys are spelled exactly as StoredPlacementIsUsed sets
    // them.
    EXPECT_FALSE(store.get("SlideShow", "Me.Width").isEmpty());
    EXPECT_FALSE(store.get("SlideShow", "Me.TOp").isEmpty());
}

TEST_F(SlideShowWindow, GammaAndNightWorkOnTheShownPictureAndAddUp)
{
    frmSlideShow window(slides, album, store);
    const int before = qRed(shownPixel(window));
    QTest::keyClick(window.picture(), Qt::Key_Equal);
    const int once = qRed(shownPixel(window));
    QTest::keyClick(window.picture(), Qt::Key_Equal);
    EXPECT_GT(once, before);
    // A second press that applied the same correction to the file's pixels again would only give
    // `once`.
    EXPECT_GT(qRed(shownPixel(window)), once);
    EXPECT_EQ(window.logic().gamma(), 110);
    QTest::keyClick(window.picture(), Qt::Key_Right);
    EXPECT_EQ(qRed(shownPixel(window)), before); // another picture starts from its file
    EXPECT_EQ(window.logic().gamma(), 100);
    QTest::keyClick(window.picture(), Qt::Key_N);
    EXPECT_NE(qRed(shownPixel(window)), before);
    // Night changes the pixels but leaves the gamma value alone.
    EXPECT_EQ(window.logic().gamma(), 100);
}

TEST_F(SlideShowWindow, UnloadableSlideKeepsThePreviousPicture)
{
    // The bad file goes in at index 1, which moves b.png to slides[2].
    slides.insert(1, dir.filePath("broken.png"));
    QFile broken(slides[1]);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    frmSlideShow window(slides, album, store);
    const QString caption = window.windowTitle();
    QTest::keyClick(window.picture(), Qt::Key_Right);
    // The position moves on even though the title and picture stay. That is why the next Right
    // reaches slides[2] instead of trying the bad file again.
    EXPECT_EQ(window.logic().current(), 1);
    EXPECT_EQ(window.windowTitle(), caption);
    EXPECT_FALSE(window.picture()->image().isNull());
    QTest::keyClick(window.picture(), Qt::Key_Right);
    EXPECT_TRUE(window.windowTitle().contains(slides[2]));
}

TEST_F(SlideShowWindow, EmptyShowGivesANoticeAndOnlyCloses)
{
    frmSlideShow window({}, album, store);
    window.show();
    EXPECT_FALSE(window.noticeText().isEmpty());
    // With no slides, the keys are sent to the window itself instead of its picture.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Return, Qt::Key_Equal})
        QTest::keyClick(&window, key);
    EXPECT_TRUE(album.isEmpty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Slide Show"));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SlideShowWindow, StoredPlacementIsUsed)
{
    store.set("SlideShow", "Me.TOp", "1500");
    store.set("SlideShow", "Me.Left", "750");
    store.set("SlideShow", "Me.Height", "4500");
    store.set("SlideShow", "Me.Width", "6000");
    frmSlideShow window(slides, album, store);
    // Stored values count 15 units to a pixel: left 750 / 15 = 50, top 1500 / 15 = 100, width 6000
    // / 15 = 400, height 4500 / 15 = 300.
    EXPECT_EQ(window.geometry(), QRect(50, 100, 400, 300));
}

} // namespace
