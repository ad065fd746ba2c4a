// The region tools on a document without the window: marking, dragging a floater, the
// crop rectangle and the magnifier's switch.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "viewer/document/ViewerDocument.h"
#include "viewer/regions/RegionTool.h"

namespace {

using namespace viewer;

// 40 x 30 picture, each pixel coded by its place.
QImage Coded()
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, 100));
    return image;
}

class RegionToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.replacePixels(Coded());
        doc.takeUndoCopy();
    }
    void drag(QPointF from, QPointF to, int shift = 0)
    {
        tool.press(1, shift, from, view, doc);
        tool.move(1, (from + to) / 2, view);
        tool.move(1, to, view);
        tool.release(1, to, view, doc);
    }

    ViewerDocument doc{QString(), 10};
    RegionTool tool;
    // The picture shown at 200 %, its top left at (10, 20) in the control.
    ViewGeometry view{QRectF(10, 20, 80, 60), QSizeF(40, 30)};
};

TEST_F(RegionToolTest, MarkingShapesGiveRegionsInImagePixels)
{
    const struct
    {
        int shape;
        QRectF bounds;
        QPointF inside, outside;
    } cases[] = {
        {1, {5, 5, 10, 8}, {6, 6}, {4, 6}},
        {2, {5, 5, 10, 8}, {10, 9}, {5.5, 5.5}},
        {3, {5, 5, 10, 8}, {10, 9}, {4, 6}},
    };
    for (const auto& c : cases) {
        tool.ClearRegion();
        tool.SetRegionShape(c.shape);
        drag(QPointF(20, 30), QPointF(40, 46));
        EXPECT_EQ(tool.region().boundingRect(), c.bounds) << c.shape;
        EXPECT_TRUE(tool.region().contains(c.inside));
        EXPECT_FALSE(tool.region().contains(c.outside));
        EXPECT_EQ(tool.frameStyle(), 2);
        EXPECT_EQ(tool.markingMode(), 0);
    }
    EXPECT_EQ(tool.dragRect(), QRect(20, 30, 20, 16));
}

TEST_F(RegionToolTest, DraggingMovesTheMarkedPixelsAndFillsTheHoleFromTheUndoCopy)
{
    tool.SetRegionShape(1);
    drag(QPointF(20, 30), QPointF(40, 46)); // pixels (5, 5) to (15, 13)
    const QImage before = doc.image().pixels();
    QImage changed = before;
    changed.setPixel(6, 6, qRgb(1, 2, 3)); // differs from the undo copy
    doc.replacePixels(changed);
    drag(QPointF(30, 40), QPointF(50, 50)); // 20 x 10 units = 10 x 5 pixels
    const QImage after = doc.image().pixels();
    EXPECT_EQ(after.pixel(15, 10), changed.pixel(5, 5)) << "the floater's corner landed at (15, 10)";
    EXPECT_EQ(after.pixel(16, 11), changed.pixel(6, 6));
    EXPECT_EQ(after.pixel(6, 6), Coded().pixel(6, 6)) << "the place left shows the undo copy";
    EXPECT_EQ(after.pixel(30, 25), before.pixel(30, 25)) << "elsewhere nothing changed";
    EXPECT_EQ(tool.region().boundingRect(), QRectF(15, 10, 10, 8));
    EXPECT_EQ(tool.frameStyle(), 2);
}

TEST_F(RegionToolTest, AClickInsideTheRegionPutsThePixelsBackInPlace)
{
    tool.SetRegionShape(1);
    drag(QPointF(20, 30), QPointF(40, 46));
    tool.press(1, 0, QPointF(30, 40), view, doc);
    tool.release(1, QPointF(30, 40), view, doc);
    EXPECT_EQ(doc.image().pixels(), Coded());
}

TEST_F(RegionToolTest, ADropPastTheEdgeStaysInsideThePicture)
{
    tool.SetRegionShape(1);
    drag(QPointF(20, 30), QPointF(40, 46));
    drag(QPointF(30, 40), QPointF(200, 200));
    drag(QPointF(30, 40), QPointF(-300, -300));
    EXPECT_EQ(doc.image().pixels().size(), QSize(40, 30));
}

TEST_F(RegionToolTest, ShiftOrCtrlMarksANewRegionInsteadOfDragging)
{
    tool.SetRegionShape(1);
    drag(QPointF(20, 30), QPointF(40, 46));
    drag(QPointF(30, 40), QPointF(50, 60), 1);
    EXPECT_EQ(tool.region().boundingRect(), QRectF(10, 10, 10, 10));
    EXPECT_EQ(doc.image().pixels(), Coded());
}

TEST_F(RegionToolTest, CropGivesTheDraggedRectangle)
{
    tool.allowCrop(true);
    drag(QPointF(30, 40), QPointF(70, 60)); // no shape: only the drag rectangle
    EXPECT_EQ(tool.cropRectangle(view, QSize(40, 30)), QRect(10, 10, 20, 10));
    ASSERT_TRUE(tool.CropToRegion(view, doc));
    EXPECT_EQ(doc.image().pixels(), Coded().copy(10, 10, 20, 10));
    EXPECT_FALSE(tool.cropAllowed());
    // A plain click leaves an empty rectangle: the crop ends and the picture stays.
    tool.press(1, 0, QPointF(30, 40), view, doc);
    tool.release(1, QPointF(30, 40), view, doc);
    EXPECT_FALSE(tool.CropToRegion(view, doc));
    EXPECT_EQ(doc.image().pixels().size(), QSize(20, 10));
}

TEST_F(RegionToolTest, TheMagnifierFreesTheRegionAndIgnoresTheMouse)
{
    tool.SetRegionShape(1);
    drag(QPointF(20, 30), QPointF(40, 46));
    EXPECT_TRUE(tool.StartMagnifier());
    EXPECT_FALSE(tool.hasRegion());
    EXPECT_EQ(tool.regionShape(), 0);
    drag(QPointF(50, 50), QPointF(60, 60));
    EXPECT_FALSE(tool.hasRegion());
    EXPECT_EQ(tool.dragRect(), QRect(20, 30, 20, 16)) << "kept from before the glass";
    EXPECT_FALSE(tool.StartMagnifier());
    EXPECT_TRUE(tool.StopMagnifier());
    EXPECT_FALSE(tool.StopMagnifier());
}

// After a crop the control is centred in three quarters of the page, by the cut-out's aspect.
TEST(CroppedControlPlace, KeepsTheAspectInsideThreeQuartersOfThePage)
{
    struct Case
    {
        QSize bitmap, page;
        QRect place;
    };
    const Case cases[] = {
        {{200, 100}, {800, 600}, QRect(100, 150, 600, 300)}, // wide: three quarters of the width
        {{100, 200}, {800, 600}, QRect(288, 75, 225, 450)},  // tall: three quarters of the height
        {{4, 3}, {800, 600}, QRect(100, 75, 600, 450)},      // the page's own aspect
        {{0, 0}, {800, 600}, QRect(0, 0, 800, 600)},         // nothing to place: the whole page
    };
    for (const Case& c : cases)
        EXPECT_EQ(CroppedControlPlace(c.bitmap, c.page), c.place) << c.bitmap.width() << "x" << c.bitmap.height();
}

} // namespace
