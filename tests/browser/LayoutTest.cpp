/*
 * Checks window layout arithmetic with plain numbers, then drives a real splitter with synthetic
 * mouse and key events. The arithmetic tests call pure functions and need no widgets. The splitter
 * tests each build a fresh 800-pixel-wide window with the bar at 200, so the expected positions
 * follow from those two numbers. Events are delivered synchronously, which lets geometry be
 * checked straight after a drag.
 */
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "browser/views/cVSplitter.h"
#include "platform/ui/WindowPlacement.h"

using namespace browser;

namespace {

TEST(FitToScreen, StrictTestsOnTheBottomAndRightEdges)
{
    const QSize screen(1024, 768);
    struct Case
    {
        QRect window;
        QRect fitted;
    };
    // An edge may touch the screen's edge but not pass it: 234 + 534 = 768 stays, while 235 + 534
    // = 769 moves the top to 0 and sets the height to 768 - 30 = 738. Across, 300 + 792 = 1092
    // exceeds 1024, so the left becomes 0 and the width 1024.
    const Case cases[] = {
        {{7, 12, 792, 534}, {7, 12, 792, 534}},
        {{7, 234, 792, 534}, {7, 234, 792, 534}},     // bottom exactly at the screen's bottom
        {{7, 235, 792, 534}, {7, 0, 792, 738}},       // one pixel below: top and height change
        {{300, 12, 792, 534}, {0, 12, 1024, 534}},    // past the right edge
        {{-50, -20, 792, 534}, {-50, -20, 792, 534}}, // negative positions stay
        {{900, 1333, 792, 534}, {0, 0, 1024, 738}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FitToScreen(c.window, screen), c.fitted);
}

TEST(SplitterGeometry, ClampKeepsTheBarBetweenTheMargins)
{
    EXPECT_EQ(splitter::Clamp(5, 50, 800, 5), 50);
    EXPECT_EQ(splitter::Clamp(300, 50, 800, 5), 300);
    // The upper limit leaves room for the bar as well as the margin: 800 - 50 - 5 = 745.
    EXPECT_EQ(splitter::Clamp(790, 50, 800, 5), 745);
    EXPECT_EQ(splitter::Clamp(60, 50, 90, 5), 35); // too narrow: the upper limit wins
}

TEST(SplitterGeometry, PanesMeetAtTheBar)
{
    const splitter::PaneRects r = splitter::Layout(200, 5, 0, 800, 0, 500);
    EXPECT_EQ(r.left, QRect(0, 0, 200, 500));
    EXPECT_EQ(r.bar, QRect(200, 0, 5, 500));
    EXPECT_EQ(r.right, QRect(205, 0, 595, 500));
    // A negative height gives empty panes instead of inverted rectangles.
    EXPECT_EQ(splitter::Layout(200, 5, 0, 800, 0, -30).left.height(), 0);
}

struct SplitterWindow
{
    QWidget parent;
    QWidget* left = new QWidget(&parent);
    QWidget* right = new QWidget(&parent);
    QWidget* bar = new QWidget(&parent);
    // Declared after the parent, so it is destroyed before the widgets it controls.
    cVSplitter splitter;

    SplitterWindow()
    {
        parent.resize(800, 500);
        left->setGeometry(0, 0, 200, 500);
        EXPECT_TRUE(splitter.SetControls(&parent, left, right, bar));
        splitter.setLeft(200);
        splitter.setTrackSplit(true);
        parent.show();
    }

    void drag(int fromX, int toX, bool release = true)
    {
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(0, 10));
        // The target is in the parent's coordinates, the event in the bar's, hence the
        // subtraction. The press was at the bar's x = 0, so the bar's left edge itself lands on
        // the target unless a margin stops it.
        QMouseEvent move(QEvent::MouseMove, QPointF(toX - bar->x(), 10), bar->mapToGlobal(QPointF(toX - bar->x(), 10)),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(bar, &move);
        if (release)
            QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(toX - bar->x(), 10));
        (void)fromX;
    }
};

TEST(cVSplitterTest, DragsStopAtTheMarginsAndTheProportionSurvivesAResize)
{
    SplitterWindow w;
    EXPECT_EQ(w.splitter.Left(), 200);
    EXPECT_EQ(w.right->geometry(), QRect(205, 0, 595, 500));

    w.drag(200, 3);
    EXPECT_EQ(w.splitter.Left(), w.splitter.minimumMargin());
    w.drag(w.splitter.Left(), 799);
    EXPECT_EQ(w.splitter.Left(), 800 - w.splitter.Width() - w.splitter.minimumMargin());

    w.drag(w.splitter.Left(), 200);
    EXPECT_EQ(w.splitter.Left(), 200);
    w.parent.resize(1600, 500);
    // The bar keeps its share of the width: 200 of 800 is a quarter, and a quarter of 1600 is 400.
    EXPECT_EQ(w.splitter.Left(), 400);
    EXPECT_EQ(w.left->width(), 400);
}

TEST(cVSplitterTest, EscDuringADragPutsTheBarBackAndRightButtonsDoNotDrag)
{
    SplitterWindow w;
    w.drag(200, 400, false);
    EXPECT_TRUE(w.splitter.Splitting());
    EXPECT_EQ(w.splitter.Left(), 400);
    QTest::keyClick(&w.parent, Qt::Key_Escape);
    EXPECT_FALSE(w.splitter.Splitting());
    EXPECT_EQ(w.splitter.Left(), 200);
    EXPECT_EQ(w.left->width(), 200);
    // The late release must not revive the cancelled drag or move the bar.
    QTest::mouseRelease(w.bar, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_EQ(w.splitter.Left(), 200);

    QTest::mousePress(w.bar, Qt::RightButton, {}, QPoint(2, 10));
    EXPECT_FALSE(w.splitter.Splitting());
}

// A control that takes every key for itself, as an edit field or a list may.
struct KeyEater : QWidget
{
    using QWidget::QWidget;
    int keys = 0;
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        event->accept();
    }
};

TEST(cVSplitterTest, EscCancelsTheDragWhereverTheKeyboardIs)
{
    SplitterWindow w;
    auto* focused = new KeyEater(w.right);
    w.drag(200, 350, false);
    ASSERT_TRUE(w.splitter.Splitting());
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_FALSE(w.splitter.Splitting());
    EXPECT_EQ(w.splitter.Left(), 200);
    // Zero shows that the Esc was taken before the focused control's own handler ran; waiting for
    // it to reach the parent would fail, as this control accepts every key.
    EXPECT_EQ(focused->keys, 0);
    // Without a drag the key reaches the control as usual.
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_EQ(focused->keys, 1);
}

} // namespace
