// The viewer's editing through the window offscreen: menu commands change the view and
// Undo reverts them, the mouse marks a region an effect keeps to, the toolbar's rectangle
// tool and Crop, the magnifier's check mark, the date stamp's zoom, the count message.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ViewerWindowFixture.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/operations/Operations.h"
#include "support/MagickOracle.h"
#include "viewer/regions/RegionOverlay.h"

namespace {

using namespace viewer;
using platform::imaging::ImageView;
namespace ops = platform::imaging::operations;

// Works the real window through its menu, toolbar and mouse events. The expected pictures come
// from calling the same operations directly on the original, so what is tested is the path from
// the user's action to the view.
class EditingWindowTest : public ViewerWindowTest
{
protected:
    // Shows the picture at 100 percent, where one image pixel is one pixel of the control. The
    // tests that turn image positions into mouse positions rely on this.
    std::unique_ptr<frmToolImageDisplay> openPicture()
    {
        original = oracle::Speckled(60, 40);
        const QString path = dir.filePath(QStringLiteral("speckled.png"));
        // EXPECT is used because ASSERT returns without a value on failure, which does not compile
        // in a function that returns the window.
        EXPECT_TRUE(original.save(path, "PNG"));
        auto w = open(path);
        w->show();
        w->menuItem(QStringLiteral("mnuZoom100"))->trigger();
        return w;
    }
    static QImage shown(const frmToolImageDisplay& w) { return w.LEAD1()->image().pixels(); }
    // Plays a whole drag with a stop halfway, so the overlay sees movement while the button is
    // down. The points are measured in the picture control and sent to the overlay as they are, so
    // both must share one origin.
    static void drag(frmToolImageDisplay& w, QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        QWidget* overlay = w.regionOverlay();
        QTest::mousePress(overlay, Qt::LeftButton, keys, from);
        QTest::mouseMove(overlay, (from + to) / 2);
        QTest::mouseMove(overlay, to);
        QTest::mouseRelease(overlay, Qt::LeftButton, keys, to);
    }
    // Control point of image pixel p at 100 %.
    static QPoint at(const frmToolImageDisplay& w, QPoint p) { return w.LEAD1()->displayRect().topLeft() + p; }

    QImage original;
};

TEST_F(EditingWindowTest, AMenuCommandChangesTheViewAndUndoRevertsIt)
{
    auto w = openPicture();
    // Each of these must be enabled once a picture is open; Crop is let through in either state.
    for (const char* name : {"mnuInvert", "mnuRotate90", "mnuEdgeEnhance", "mnuGrayscale", "mnuUndoLast", "mnuCrop"})
        EXPECT_TRUE(w->menuItem(QLatin1String(name))->isEnabled() || QLatin1String(name) == "mnuCrop") << name;
    w->menuItem(QStringLiteral("mnuRotate90"))->trigger();
    // The operation counts in hundredths of a degree, so 9000 is the quarter turn. The 60 x 40
    // picture becomes 40 x 60, and the area it is shown in has to change with it.
    EXPECT_EQ(shown(*w), ops::Rotate(original, 9000, true, 0));
    EXPECT_EQ(w->LEAD1()->displayRect().size(), QSize(40, 60)) << "the view follows";
    w->menuItem(QStringLiteral("mnuUndoLast"))->trigger();
    EXPECT_EQ(shown(*w), original);
    // Undo a second time keeps the original; it does not bring the turned picture back.
    w->menuItem(QStringLiteral("mnuUndoLast"))->trigger();
    EXPECT_EQ(shown(*w), original);
    editing.effectAnswers = {EffectChoice{{3, 0, 0, 0}, false, 0}};
    w->menuItem(QStringLiteral("mnuMedian"))->trigger();
    EXPECT_EQ(shown(*w), ops::MedianFilter(original, 3));
    // The window's document and its view must hold the same picture after a command, or a save
    // would write something other than what is shown.
    EXPECT_EQ(w->document().image().pixels(), shown(*w));
    w->toolbarButton(10)->trigger(); // the toolbar's Undo
    EXPECT_EQ(shown(*w), original);
}

TEST_F(EditingWindowTest, AnEffectKeepsToTheRegionMarkedWithTheMouse)
{
    auto w = openPicture();
    w->menuItem(QStringLiteral("mnuSelectRectangle"))->trigger();
    // Dragging from (10, 8) to (30, 20) marks 20 x 12 pixels: the end point is the outer edge and
    // not part of the region.
    drag(*w, at(*w, {10, 8}), at(*w, {30, 20}));
    ASSERT_TRUE(w->regions().hasRegion());
    EXPECT_EQ(w->regions().region().boundingRect(), QRectF(10, 8, 20, 12));
    w->menuItem(QStringLiteral("mnuInvert"))->trigger();
    const QImage inverted = ops::Invert(original);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(shown(*w).pixel(x, y),
                      QRect(10, 8, 20, 12).contains(x, y) ? inverted.pixel(x, y) : original.pixel(x, y))
                << x << "," << y;
}

TEST_F(EditingWindowTest, AFloaterDraggedWithTheMouseMovesThePixels)
{
    auto w = openPicture();
    w->menuItem(QStringLiteral("mnuSelectRectangle"))->trigger();
    drag(*w, at(*w, {10, 8}), at(*w, {20, 18}));
    // This drag starts inside the marked 10 x 10 region, so it moves the region instead of marking
    // a new one. The way from (12, 10) to (42, 20) is 30 across and 10 down, which takes the
    // corner from (10, 8) to (40, 18).
    drag(*w, at(*w, {12, 10}), at(*w, {42, 20}));
    EXPECT_EQ(shown(*w).copy(40, 18, 10, 10), original.copy(10, 8, 10, 10));
    EXPECT_EQ(w->regions().region().boundingRect(), QRectF(40, 18, 10, 10));
}

TEST_F(EditingWindowTest, TheRectangleToolAndCropGiveTheDraggedRectangle)
{
    auto w = openPicture();
    w->menuItem(QStringLiteral("mnuZoom200"))->trigger();
    w->toolbarButton(16)->trigger(); // Select Rectangle Area: allows crop
    const QPoint origin = w->LEAD1()->displayRect().topLeft();
    // At 200 percent two control pixels are one image pixel. The drag from (20, 10) to (60, 50)
    // therefore marks 20 x 20 image pixels from (10, 5).
    drag(*w, origin + QPoint(20, 10), origin + QPoint(60, 50));
    w->toolbarButton(19)->trigger(); // Crop Image
    EXPECT_EQ(shown(*w), original.copy(10, 5, 20, 20)) << "at 200 % the rectangle is half as many pixels";
    EXPECT_EQ(w->LEAD1()->zoomFactor(), 100);
    EXPECT_TRUE(w->menuItem(QStringLiteral("mnuZoom200"))->isChecked()) << "check marks stay";
    // Cropping uses up the permission that the rectangle tool gave, so another crop needs the tool
    // to be chosen again.
    EXPECT_FALSE(w->regions().cropAllowed());
    // The control moves to three quarters of the page, the cut-out filling it.
    const QSize page = w->LEAD1()->parentWidget()->size();
    EXPECT_EQ(w->LEAD1()->geometry(), CroppedControlPlace(QSize(20, 20), page));
    EXPECT_EQ(w->LEAD1()->displayRect(), w->LEAD1()->rect());
    // A zoom item gives it the whole page and its own display again.
    w->menuItem(QStringLiteral("mnuZoom100"))->trigger();
    EXPECT_GT(w->LEAD1()->width(), page.width() * 0.9);
    EXPECT_EQ(w->LEAD1()->displayRect().size(), QSize(20, 20));
}

TEST_F(EditingWindowTest, TheRubberBandZoomsToItsRectangle)
{
    auto w = openPicture();
    RegionOverlay* overlay = w->regionOverlay();
    overlay->setRubberBand(true);
    const QRect band(at(*w, {10, 10}), QSize(20, 10));
    // QRect's bottomRight is the last pixel inside, one short of the edge in each direction.
    // Adding (1, 1) makes the drag span the full 20 x 10.
    drag(*w, band.topLeft(), band.bottomRight() + QPoint(1, 1));
    // The band has to fit both ways, so the smaller ratio decides. In a control of 800 x 600 the
    // ratios are 40 and 60, which gives 4000 percent before the upper limit is applied.
    const double expected = 100.0 * std::min(w->LEAD1()->width() / 20.0, w->LEAD1()->height() / 10.0);
    EXPECT_NEAR(w->LEAD1()->zoomFactor(), std::min(expected, ImageView::kMaxZoom), 0.5);
    const QRect shown = w->LEAD1()->displayRect();
    // The band starts at image column 10, so the picture must be shifted left by 10 columns at the
    // new scale. Shown 600 wide, a column takes 10 pixels and the left edge lies at -100.
    EXPECT_NEAR(-shown.left(), 10 * shown.width() / 60.0, 1.5) << "the band's corner is at the top left";
    // While the magnifying glass is on, a press switches the rubber band off.
    w->menuItem(QStringLiteral("mnuMag"))->trigger();
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(overlay->rubberBand());
}

TEST_F(EditingWindowTest, TheToolbarsCutCopiesWhitensAndUndoBringsItBack)
{
    auto w = openPicture();
    w->toolbarButton(9)->trigger();
    // The clipboard may hand the picture back in another pixel format, so it is converted before
    // the comparison.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(original.format()), original);
    // No region is marked, so Cut takes the whole picture and leaves it all white.
    EXPECT_EQ(shown(*w), ops::Fill(original, qRgb(255, 255, 255)));
    w->toolbarButton(10)->trigger();
    EXPECT_EQ(shown(*w), original);
}

TEST_F(EditingWindowTest, TheMagnifierIsCheckedAndARegionToolEndsIt)
{
    auto w = openPicture();
    QAction* mag = w->menuItem(QStringLiteral("mnuMag"));
    mag->trigger();
    EXPECT_TRUE(mag->isChecked());
    EXPECT_TRUE(w->regions().magnifierOn());
    QTest::mouseMove(w->regionOverlay(), at(*w, {30, 20}));
    // Grabbing makes the overlay paint itself at once, so the glass is really drawn with the mouse
    // over the picture.
    EXPECT_FALSE(w->regionOverlay()->grab().isNull());
    w->menuItem(QStringLiteral("mnuSelectRectangle"))->trigger();
    EXPECT_FALSE(mag->isChecked());
    EXPECT_EQ(w->regions().regionShape(), 1);
    // The region tool has switched the glass off, so the first trigger turns it on and the second
    // off again.
    mag->trigger();
    mag->trigger();
    EXPECT_FALSE(w->regions().magnifierOn());
}

TEST_F(EditingWindowTest, CountHistogramResizeAndTheDateStamp)
{
    auto w = openPicture();
    w->menuItem(QStringLiteral("mnuCountUniqueColors"))->trigger();
    // The window's messages are recorded by the fixture, so the test can read the text and title
    // afterwards.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Bitmap contains %1 unique colors").arg(oracle::Identify(original, "%k")));
    EXPECT_EQ(boxes.titles[0], QStringLiteral("Lumora Explorer"));
    w->menuItem(QStringLiteral("mnuViewHistogram"))->trigger();
    ASSERT_EQ(editing.histogramPictures.size(), 1u);
    EXPECT_EQ(editing.histogramPictures[0], original);
    editing.resizeAnswers = {ResizeChoice{30, 20, 4}};
    w->menuItem(QStringLiteral("mnuResize"))->trigger();
    EXPECT_EQ(shown(*w).size(), QSize(30, 20));
    ASSERT_EQ(editing.resizeProposals.size(), 1u);
    EXPECT_EQ(editing.resizeProposals[0].width, 60);
    // Zooming out first gives the date stamp a zoom to reset: the check mark has to move from this
    // item to 100 percent.
    w->menuItem(QStringLiteral("mnuZoomOut"))->trigger();
    // Taken after the resize, so a difference later can only come from the stamp.
    const QImage before = shown(*w);
    w->menuItem(QStringLiteral("mnuDateStamp"))->trigger();
    EXPECT_NE(shown(*w), before);
    EXPECT_TRUE(w->menuItem(QStringLiteral("mnuZoom100"))->isChecked());
    EXPECT_FALSE(w->menuItem(QStringLiteral("mnuZoomOut"))->isChecked());
    EXPECT_EQ(w->LEAD1()->paintSizeMode(), ImageView::Fit) << "the paint size mode stays";
    EXPECT_EQ(w->LEAD1()->zoomFactor(), 100);
}

} // namespace
