/*
 * Checks the preview's frame, scroll bar boxes and scroll ranges as plain integer sums in twips,
 * without making a window.
 */
#include <gtest/gtest.h>

#include "printing/preview/PreviewGeometry.h"

using namespace printing;

namespace {

// 8.5 by 11 inches at 1440 twips to the inch.
const QSize kLetterTwips(12240, 15840);

TEST(PreviewGeometry, LayoutStepLeavesBandsForTheBarsAndFiftyTwipsMoreTravel)
{
    // The frame is 350 twips smaller each way: 8790 - 350 = 8440, 8055 - 350 = 7705.
    const PreviewGeometry g = LayoutStep(QSize(8790, 8055), kLetterTwips);
    EXPECT_EQ(g.frame, QRect(0, 0, 8440, 7705));
    EXPECT_EQ(g.horizontal, QRect(50, 7755, 8465, 250));
    EXPECT_EQ(g.vertical, QRect(8490, 50, 250, 7730));
    EXPECT_EQ(g.horizontalMaximum, 12240 - (8440 - 50));
    EXPECT_EQ(g.verticalMaximum, 15840 - (7705 - 50));
    // Here the whole frame is subtracted, so across the maximum is 3800, not 3850.
    EXPECT_EQ(LoadStepMaxima(kLetterTwips, QSize(8440, 7705)), QSize(12240 - 8440, 15840 - 7705));
}

TEST(PreviewGeometry, SmallPagesGiveNegativeMaximaHeldAsInvertedRanges)
{
    const PreviewGeometry g = LayoutStep(QSize(20000, 20000), kLetterTwips);
    EXPECT_LT(g.horizontalMaximum, 0);
    // A negative maximum becomes the lower end and 0 the upper; the flag records the swap.
    const BarRange range = RangeForMaximum(g.horizontalMaximum);
    EXPECT_EQ(range.minimum, g.horizontalMaximum);
    EXPECT_EQ(range.maximum, 0);
    EXPECT_TRUE(range.inverted);
    EXPECT_FALSE(RangeForMaximum(300).inverted);
}

TEST(PreviewGeometry, TinyWindowsNeverGetNegativeSizes)
{
    // Taking 350 from 100 or from 0 would go below zero.
    const PreviewGeometry g = LayoutStep(QSize(100, 0), kLetterTwips);
    EXPECT_GE(g.frame.width(), 0);
    EXPECT_GE(g.frame.height(), 0);
    EXPECT_GE(g.horizontal.width(), 0);
    EXPECT_GE(g.vertical.height(), 0);
}

} // namespace
