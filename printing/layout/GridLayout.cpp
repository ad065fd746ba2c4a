#include "printing/layout/GridLayout.h"

#include "printing/layout/IntegerRules.h"

namespace printing {

namespace {

// Steps 2 to 5 of the dimension mode, on image sizes already in pixels.
void sizeCells(GridSizing& grid, const GridRequest& request, const TargetMetrics& target,
               const LayoutTextHeights& texts)
{
    grid.horizontalGap = target.scaleX(request.columnGap);
    grid.verticalGap = target.scaleY(request.rowGap);
    grid.cellWidth = CInt16(grid.horizontalGap + grid.imageWidth);
    grid.cellHeight = CInt16(grid.verticalGap + grid.imageHeight);
    grid.rowPitch = request.reserveCaptionLine ? CInt16(texts.captionLine + float(grid.cellHeight)) : grid.cellHeight;
    grid.columnsFit = Divide16(target.scaleWidth, grid.cellWidth);
    grid.rowsFit = Divide16(target.scaleHeight, grid.rowPitch);
}

bool squareFits(const GridSizing& grid, const GridRequest& request, const TargetMetrics& target,
                const LayoutTextHeights& texts)
{
    const qint16 used = Add16(Multiply16(grid.rowsFit, grid.rowPitch), 100);
    const float room = float(target.scaleHeight) - (texts.header + texts.footer + texts.copyright + 50.0f);
    return float(used) < room && grid.rowsFit >= request.rows && grid.columnsFit >= request.columns;
}

GridSizing searchSquare(const GridRequest& request, const TargetMetrics& target, const LayoutTextHeights& texts)
{
    GridSizing grid;
    // The side is a single-precision sum on purpose: its rounding decides the 210 sides
    // tried (the last about 0.55 inch), and with it which side is chosen.
    for (float side = 11.0f; side >= 0.5f; side += -0.05f) {
        grid.imageWidth = target.scaleX(side);
        grid.imageHeight = target.scaleY(side);
        sizeCells(grid, request, target, texts);
        if (squareFits(grid, request, target, texts))
            break;
    }
    if (request.rows > 0 && request.rows <= grid.rowsFit)
        grid.rowsFit = request.rows;
    if (request.columns > 0 && request.columns <= grid.columnsFit)
        grid.columnsFit = request.columns;
    return grid;
}

} // namespace

qint16 TopMargin(const LayoutTextHeights& texts)
{
    return CInt16(texts.header + 50.0f);
}

GridSizing SizeGrid(const GridRequest& request, const TargetMetrics& target, const LayoutTextHeights& texts)
{
    if (request.columns != 0)
        return searchSquare(request, target, texts);
    GridSizing grid;
    grid.imageWidth = target.scaleX(request.imageWidth);
    grid.imageHeight = target.scaleY(request.imageHeight);
    sizeCells(grid, request, target, texts);
    // The rows start below the top margin: counted on the whole height, the last one
    // would run off the foot of the page.
    grid.rowsFit = Divide16(target.scaleHeight - TopMargin(texts), grid.rowPitch);
    return grid;
}

PageLayout LayOutPages(const GridSizing& grid, const GridRequest& request, int itemCount, const TargetMetrics& target,
                       const LayoutTextHeights& texts)
{
    PageLayout page;
    page.grid = grid;
    page.rows = request.rows;
    page.columns = request.columns;
    page.imagesPerPage = Multiply16(grid.columnsFit, grid.rowsFit);
    page.pageCount = PageCount(itemCount, page.imagesPerPage);
    page.leftMargin = CInt16((target.scaleWidth - Multiply16(grid.columnsFit, grid.cellWidth)) / 2);
    page.topMargin = TopMargin(texts);
    if (request.columns == 2 && request.rows == 1) {
        page.grid.cellHeight = Multiply16(grid.cellHeight, 2);
        page.grid.imageHeight = grid.imageHeight * 2;
    }
    return page;
}

} // namespace printing
