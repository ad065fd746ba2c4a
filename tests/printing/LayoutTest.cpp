/*
 * Checks the arithmetic that turns a grid request into pixel positions. SizeGrid finds the image
 * and cell sizes, LayOutPages adds margins and page count, and PlaceItem and FitPicture then place
 * one item and its picture. All of it rests on 16-bit integer rules that round halves to even and
 * raise numbered PrintErrors, so expected values are often built with the same CInt16.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "printing/layout/CellPlacement.h"
#include "printing/layout/GridLayout.h"
#include "printing/layout/IntegerRules.h"
#include "printing/layout/PrintError.h"

using namespace printing;

namespace {

// Letter with quarter-inch margins at 600 dpi: 8 x 10.5 printable inches.
const TargetMetrics kLetter{4800, 6300, 0, 0, 600, 600};
// The fraction makes rounding visible: the top margin is 110.7 + 50 = 160.7, which becomes 161.
const LayoutTextHeights kTexts{110.7f, 110.7f, 110.7f, 110.7f};

// Gives 0 when f raises nothing; exceptions other than PrintError pass through and fail the test.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const PrintError& e) {
        return e.number;
    }
    return 0;
}

TEST(IntegerRules, ConvertRoundingHalvesToEvenAndRaiseOverflowOutside16Bits)
{
    struct Case
    {
        double value;
        int expected;
    };
    for (const Case& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2}, Case{2.4999, 2},
                          Case{32767.4, 32767}, Case{-32768.0, -32768}})
        EXPECT_EQ(CInt16(c.value), c.expected) << c.value;
    // Rounding comes before the range check: 32767.5 becomes 32768 and is refused, while 32767.4
    // above passes. The lower bound needs -32768.6, since -32768.5 would round to the even -32768
    // and still fit.
    for (double bad : {32767.5, -32768.6, 1e9, double(NAN), double(INFINITY)})
        EXPECT_EQ(errorOf([&] { CInt16(bad); }), 6) << bad;
    EXPECT_EQ(errorOf([] { Multiply16(200, 200); }), 6);
    EXPECT_EQ(errorOf([] { Add16(32767, 1); }), 6);
    EXPECT_EQ(Divide16(4800, 2400), 2);
    // Unrounded, the quotient would be about 1.9995 and be cut to 1.
    EXPECT_EQ(Divide16(4799.6, 2400.4), 2); // operands rounded first: 4800 \ 2400
    // 0.4 rounds to 0, so this is a division by zero, error 11.
    EXPECT_EQ(errorOf([] { Divide16(4800, 0.4); }), 11);
}

TEST(IntegerRules, PageCountRoundsUpAndCountsEveryItem)
{
    struct Case
    {
        int items, perPage, pages;
    };
    for (const Case& c : {Case{7, 6, 2}, Case{6, 6, 1}, Case{0, 6, 0}, Case{1, 20, 1}, Case{100, 20, 5}})
        EXPECT_EQ(PageCount(c.items, c.perPage), c.pages) << c.items << "/" << c.perPage;
    EXPECT_EQ(errorOf([] { PageCount(3, 0); }), 11);
}

TEST(GridLayout, DimensionModeFourByFiveFitsTwoByTwoOnLetter)
{
    // Zero columns and rows select sizing by image dimensions. At 600 dpi, 4 x 5 inches is 2400 x
    // 3000 px: two columns fill 4800 exactly, and two rows take 6000 of the 6139 px below the top
    // margin.
    const GridRequest request{0, 0, 4, 5, 0, 0, false};
    const GridSizing grid = SizeGrid(request, kLetter, kTexts);
    EXPECT_EQ(grid.imageWidth, 2400);
    EXPECT_EQ(grid.imageHeight, 3000);
    EXPECT_EQ(grid.columnsFit, 2);
    EXPECT_EQ(grid.rowsFit, 2);
    const GridRequest withLine{0, 0, 4, 5, 0, 0, true};
    EXPECT_EQ(SizeGrid(withLine, kLetter, kTexts).rowPitch, CInt16(110.7f + 3000.0f));
}

TEST(GridLayout, DimensionModeCountsOnlyTheRowsThatFitBelowTheTopMargin)
{
    struct Case
    {
        float imageHeight; // inches
        qint16 rowsFit;
    };
    // 6300 px less the top margin of 161 px: a 3.5-inch row (2100 px) fits twice, not
    // three times as on the whole height; 2 inches (1200 px) five times either way.
    for (const Case& c : {Case{3.5f, 2}, Case{2.0f, 5}, Case{10.5f, 0}, Case{10.0f, 1}}) {
        // 10.5 inches is 6300 px, more than the 6139 below the margin, so no row fits; 10 inches
        // is 6000 px and fits once.
        const GridSizing grid = SizeGrid({0, 0, 1, c.imageHeight, 0, 0, false}, kLetter, kTexts);
        EXPECT_EQ(grid.rowsFit, c.rowsFit) << c.imageHeight;
        const int lastRowFoot = TopMargin(kTexts) + grid.rowsFit * grid.rowPitch;
        EXPECT_LE(lastRowFoot, 6300) << c.imageHeight;
    }
}

TEST(GridLayout, RowsColumnsModeTakesTheLargestSquareFromTheSingleStepSearch)
{
    // The sides tried, as single-precision sums: the chosen side is the first that fits.
    std::vector<float> sides;
    // Keep this a running float sum. Exact steps would give 211 sides ending at 0.5, but the
    // accumulated error takes the next sum just below 0.5, so the search ends one step earlier.
    for (float side = 11.0f; side >= 0.5f; side += -0.05f)
        sides.push_back(side);
    ASSERT_EQ(sides.size(), 210u);
    EXPECT_FLOAT_EQ(sides.back(), 0.5499762f);

    const GridRequest request{2, 3, 0, 0, 0.125f, 0.125f, false};
    const GridSizing grid = SizeGrid(request, kLetter, kTexts);
    EXPECT_EQ(grid.columnsFit, 2);
    EXPECT_EQ(grid.rowsFit, 3);
    // The side found is the first one for which three rows plus 100 px stay in the room.
    const auto fits = [&](float side) {
        // The 0.125-inch gap is 75 px. A side of 3.15 gives cells of 1965 and 3 x 1965 + 100 =
        // 5995, over the 5917.9 available; 3.1 gives 1935 and 5905, which fits.
        const int cell = CInt16(75.0f + side * 600.0f);
        return 3 * cell + 100 < 6300 - (3 * 110.7f + 50) && 4800 / cell >= 2;
    };
    const auto first = std::find_if(sides.begin(), sides.end(), fits);
    ASSERT_NE(first, sides.end());
    // The product is formed in double and narrowed once, as a float product could differ in its
    // last digits.
    EXPECT_FLOAT_EQ(grid.imageWidth, float(double(*first) * 600));
}

TEST(GridLayout, TooManyColumnsKeepTheLastSideAndTooWideGapsDoNotFit)
{
    // Fifty columns would need cells of 96 px, but the smallest side tried is about 330 px. The
    // search keeps that side, and columnsFit is 14, fewer than requested.
    const GridSizing many = SizeGrid({50, 1, 0, 0, 0, 0, false}, kLetter, kTexts);
    EXPECT_FLOAT_EQ(many.imageWidth, float(double(0.5499762f) * 600));
    EXPECT_EQ(many.columnsFit, 4800 / CInt16(many.imageWidth));
    // A 9-inch gap is 5400 px, wider than the page, so no column fits whether the count is given
    // (2) or derived (0).
    for (qint16 columns : {qint16(0), qint16(2)}) {
        const GridSizing wide = SizeGrid({columns, 2, 1, 1, 9, 0, false}, kLetter, kTexts);
        EXPECT_FALSE(wide.fits()) << columns;
    }
}

TEST(GridLayout, ZeroWidthsAndHugeGapsRaiseTheirErrorsInsteadOfCrashing)
{
    struct Case
    {
        GridRequest request;
        int error;
    };
    // Sizes are in inches: 60 of them make 36000 px, past 32767.
    const Case cases[] = {
        {{0, 0, 0, 1, 0, 0, false}, 11},    // zero cell width
        {{0, 0, 1, 0, 0, 0, false}, 11},    // zero cell height
        {{0, 0, 1, 1, 1000, 0, false}, 6},  // a gap past 16 bits
        {{0, 0, 1, 1, 0, -1e6f, false}, 6}, // a negative one as well
        {{0, 0, 60, 1, 0, 0, false}, 6},    // an image past 16 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { SizeGrid(c.request, kLetter, kTexts); }), c.error)
            << c.request.imageWidth << " " << c.request.columnGap;
}

TEST(CellPlacement, SevenItemsThreeByTwoFillRowsThenASecondPage)
{
    const GridRequest request{3, 2, 0, 0, 0.1f, 0.1f, false};
    const GridSizing grid = SizeGrid(request, kLetter, kTexts);
    const PageLayout layout = LayOutPages(grid, request, 7, kLetter, kTexts);
    EXPECT_EQ(layout.pageCount, 2);
    EXPECT_EQ(layout.imagesPerPage, 6);
    EXPECT_EQ(layout.leftMargin, CInt16((4800 - 3 * grid.cellWidth) / 2.0));
    EXPECT_EQ(layout.topMargin, CInt16(110.7f + 50));
    // Indexes start at 0. Item 4 has 4 / 3 = 1 row above it and remainder 1 as its column; item 6
    // is past the six cells of page 0 and starts again at the top left.
    const CellPlacement fifth = PlaceItem(layout, 4, kLetter);
    EXPECT_EQ(fifth.page, 0);
    EXPECT_EQ(fifth.column, 1);
    EXPECT_EQ(fifth.row, 1);
    EXPECT_EQ(fifth.x0, layout.leftMargin + grid.cellWidth);
    EXPECT_EQ(fifth.captionBase, fifth.y0 + grid.rowPitch);
    const CellPlacement seventh = PlaceItem(layout, 6, kLetter);
    EXPECT_EQ(seventh.page, 1);
    EXPECT_EQ(seventh.column, 0);
    EXPECT_EQ(seventh.row, 0);
    // The box is the cell shrunk by the gap at its top-left.
    EXPECT_EQ(seventh.boxLeft, CInt16(seventh.x0 + grid.horizontalGap));
    // The right edge is measured from x0, not from boxLeft, so the gap comes off the picture's
    // room: the box is imageWidth minus the gap wide.
    EXPECT_EQ(seventh.boxRight, CInt16(seventh.x0 + grid.imageWidth));
}

TEST(CellPlacement, TwoByOneDoublesTheHeightAndOneRowMovesTheBoxDown)
{
    const GridRequest request{2, 1, 0, 0, 0, 0, false};
    const GridSizing grid = SizeGrid(request, kLetter, kTexts);
    const PageLayout layout = LayOutPages(grid, request, 2, kLetter, kTexts);
    // The doubling happens in the layout's own grid and leaves the one from SizeGrid unchanged, so
    // later steps must read layout.grid.
    EXPECT_EQ(layout.grid.cellHeight, 2 * grid.cellHeight);
    EXPECT_FLOAT_EQ(layout.grid.imageHeight, 2 * grid.imageWidth);
    const CellPlacement cell = PlaceItem(layout, 0, kLetter);
    EXPECT_EQ(cell.captionBase, cell.y0 + 2 * layout.grid.rowPitch);
    EXPECT_EQ(cell.boxTop, CInt16(cell.y0 + (1.5f * layout.grid.cellHeight - layout.grid.imageHeight) / 2));
}

TEST(CellPlacement, PicturesKeepTheirAspectCentredInTheBox)
{
    CellPlacement square;
    square.boxLeft = 100;
    square.boxTop = 200;
    square.boxRight = 700;
    square.boxBottom = 800;
    // The ratio is width over height. In this 600 x 600 box, 4:6 is limited by height and becomes
    // 400 wide, leaving 200 to share: x = 100 + 100. The 1.5 picture is limited by width and
    // shifts down instead.
    const auto portrait = FitPicture(square, 4.0f / 6.0f);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->width, 400);
    EXPECT_EQ(portrait->height, 600);
    EXPECT_DOUBLE_EQ(portrait->x, 200);
    const auto landscape = FitPicture(square, 1.5f);
    ASSERT_TRUE(landscape);
    EXPECT_EQ(landscape->width, 600);
    EXPECT_EQ(landscape->height, 400);
    EXPECT_DOUBLE_EQ(landscape->y, 300);
    // A gap as large as the image leaves an inverted box: nothing is drawn.
    CellPlacement inverted = square;
    // The right edge now equals boxLeft, so a width of 0 is already enough for an empty result.
    inverted.boxRight = 100;
    EXPECT_FALSE(FitPicture(inverted, 1.0f));
}

} // namespace
