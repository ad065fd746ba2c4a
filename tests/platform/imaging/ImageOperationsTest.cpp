/*
 * Checks pixel edits, undo by copying, saving after an edit, and where a view places its picture.
 * The edit tests make a plain grey image, apply an operation and read one pixel back, so a single
 * number stands for the whole picture. Tests that save write into a temporary folder and read the
 * tags back by running ExifTool. The view test compares computed rectangles first and then a pixel
 * of the rendered widget.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/ImageOperations.h"
#include "platform/imaging/ImageView.h"
#include "support/ImagingFixtures.h"

using namespace platform::imaging;

namespace {

Image grey(int level, QImage::Format format = QImage::Format_RGB888)
{
    QImage pixels(4, 4, format);
    pixels.fill(QColor(level, level, level));
    Image image;
    image.setPixels(pixels);
    return image;
}

// pixel() converts to RGB whatever the stored format, and red alone is enough because the pixels
// are grey.
int level(const Image& image)
{
    return qRed(image.pixels().pixel(1, 1));
}

// The expected brightness values fit an added amount * 255 / 1000: 200 gives 51, so 100 becomes
// 151. The contrast values scale the distance from 128: -500 halves it, so 200 becomes 128 + 72 /
// 2 = 164, while 200 stretches it by 1 / (1 - 0.2) = 1.25, so 100 becomes 128 - 28 * 1.25 = 93.
TEST(ImageOperations, BrightnessAndContrastTable)
{
    const struct
    {
        const char* name;
        bool (*op)(Image&, int);
        int start;
        int amount;
        int expected;
    } cases[] = {
        {"brighter", ChangeBrightness, 100, 200, 151},
        {"darker", ChangeBrightness, 100, -200, 49},
        {"brightness clamps", ChangeBrightness, 250, 1000, 255},
        {"amount clamps", ChangeBrightness, 0, 5000, 255},
        {"no change", ChangeBrightness, 77, 0, 77},
        {"more contrast", ChangeContrast, 200, 500, 255},
        {"more contrast below grey", ChangeContrast, 100, 200, 93},
        {"less contrast", ChangeContrast, 200, -500, 164},
        {"flat", ChangeContrast, 10, -1000, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_Grayscale8}) {
            Image image = grey(c.start, format);
            ASSERT_TRUE(c.op(image, c.amount));
            EXPECT_EQ(level(image), c.expected);
            EXPECT_EQ(image.pixels().format(), format) << "the depth stays";
        }
    }
    Image empty;
    EXPECT_FALSE(ChangeBrightness(empty, 10));
}

TEST(ImageOperations, ResizeKeepsDepthAndMetadata)
{
    QTemporaryDir dir;
    Image image;
    image.setPixels(fixtures::Picture(64, 48), 24);
    image.setComment(3, "Place=Kept");
    ASSERT_TRUE(Resize(image, 32, 10, 0));
    EXPECT_EQ(QSize(image.width(), image.height()), QSize(32, 10));
    ASSERT_TRUE(Resize(image, 100, 80, 2));
    EXPECT_EQ(QSize(image.width(), image.height()), QSize(100, 80));
    EXPECT_EQ(image.bitsPerPixel(), 24);
    // A zero side is refused and must leave the image as it was: the file saved below still
    // reports a width of 100.
    EXPECT_FALSE(Resize(image, 0, 10, 0));
    const QString out = dir.filePath("resized.jpg");
    ASSERT_TRUE(image.save(out, format::ExifJpeg422, 24, 20));
    EXPECT_EQ(fixtures::ExifTool(out, "ImageDescription"), "Place=Kept");
    EXPECT_EQ(fixtures::ExifTool(out, "ExifImageWidth", true), "100");
}

TEST(ImageOperations, ACopyIsAnUndoCopy)
{
    Image image = grey(100);
    image.setComment(3, "before");
    const Image undo = image; // what assigning one control's image to another does
    ASSERT_TRUE(ChangeBrightness(image, 500));
    image.setComment(3, "after");
    EXPECT_EQ(level(undo), 100);
    EXPECT_EQ(undo.comment(3), "before");
    // 500 * 255 / 1000 = 127.5, and 227.5 rounds to 228.
    EXPECT_EQ(level(image), 228);
    EXPECT_EQ(image.comment(3), "after");
}

TEST(ImageOperations, SavingEditedPixelsRenewsTheEmbeddedThumbnail)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("camera.jpg");
    const QString thumb = dir.filePath("thumb.jpg");
    QImage red(640, 480, QImage::Format_RGB888);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(source, "JPEG", 90));
    ASSERT_TRUE(red.scaled(160, 120).save(thumb, "JPEG", 90));
    fixtures::ExifToolWrite(source, {"-Make=Maker", "-ThumbnailImage<=" + thumb});
    Image image;
    ASSERT_TRUE(image.load(source));
    QImage blue(640, 480, QImage::Format_RGB888);
    blue.fill(Qt::blue);
    image.setPixels(blue);
    const QString out = dir.filePath("edited.jpg");
    ASSERT_TRUE(image.save(out, format::ExifJpeg422, 24, 20));
    const QImage stored = QImage::fromData(fixtures::RunBinary("exiftool", {"-b", "-ThumbnailImage", out}));
    ASSERT_FALSE(stored.isNull());
    // JPEG is lossy, so the centre need only be strongly blue; the thumbnail put into the source
    // was red.
    EXPECT_GT(stored.pixelColor(stored.width() / 2, stored.height() / 2).blue(), 200);
    EXPECT_EQ(fixtures::ExifTool(out, "Make"), "Maker");
}

TEST(ImageView, PaintSizeModesPlaceTheImage)
{
    ImageView view;
    view.resize(200, 100);
    Image image;
    image.setPixels(fixtures::Picture(100, 100));
    view.setImage(image);
    // The view is 200 x 100 and the picture 100 x 100, so Fit scales by min(2, 1) = 1 and centres
    // at x = (200 - 100) / 2 = 50. Zoom stays at the corner even when it outgrows the view, and
    // the unknown mode 7 is placed like Normal.
    const struct
    {
        int mode;
        int zoom;
        QRect expected;
    } cases[] = {
        {ImageView::Normal, 100, {0, 0, 100, 100}},
        {ImageView::Fit, 100, {50, 0, 100, 100}},
        {ImageView::Zoom, 50, {0, 0, 50, 50}},
        {ImageView::Zoom, 250, {0, 0, 250, 250}},
        {7, 100, {0, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        view.setZoomFactor(c.zoom);
        view.setPaintSizeMode(c.mode);
        EXPECT_EQ(view.imageRect(), c.expected) << "mode " << c.mode;
    }
    view.setPaintSizeMode(ImageView::Fit);
    view.resize(300, 60);
    EXPECT_EQ(view.imageRect(), QRect(120, 0, 60, 60));
    // The picture really is drawn where imageRect() says.
    const QImage shot = view.grab().toImage();
    // The middle of the 60 x 60 rectangle at x = 120, so it shows the middle of the picture.
    EXPECT_EQ(shot.pixelColor(150, 30), fixtures::Picture(100, 100).pixelColor(50, 50));
}

} // namespace
