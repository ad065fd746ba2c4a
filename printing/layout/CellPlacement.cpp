/*
 * Turns a list index into a page, cell and image box, then fits a picture into that box. PlaceItem
 * divides by the columns and the images per page, so neither may be 0.
 */
#include "printing/layout/CellPlacement.h"

#include "printing/layout/IntegerRules.h"

namespace printing {

CellPlacement PlaceItem(const PageLayout& layout, int index, const TargetMetrics& target)
{
    const GridSizing& grid = layout.grid;
    CellPlacement cell;
    // With 5 columns and 30 images per page, index 37 gives page 1, column 2 and row 7 / 5 = 1.
    cell.page = Divide16(index, layout.imagesPerPage);
    cell.column = qint16(index % grid.columnsFit);
    cell.row = Divide16(index - Multiply16(layout.imagesPerPage, cell.page), grid.columnsFit);
    cell.x0 = CInt16(target.scaleLeft + layout.leftMargin + Multiply16(grid.cellWidth, cell.column));
    cell.y0 = CInt16(target.scaleTop + layout.topMargin + Multiply16(grid.rowPitch, cell.row));
    const bool oneRow = layout.rows == 1;
    // LayOutPages doubles the cell height of a 2 x 1 request but not rowPitch, hence two pitches
    // here.
    cell.captionBase = Add16(cell.y0, oneRow ? Multiply16(grid.rowPitch, 2) : grid.rowPitch);
    const float h = oneRow ? 1.5f * float(grid.cellHeight) : float(grid.cellHeight);
    // The two halves add up to one gap: a 600 pixel image with a gap of 75 runs from x0 + 75 to x0
    // + 600, so 525 wide.
    cell.boxLeft = CInt16(cell.x0 + (float(grid.cellWidth) - grid.imageWidth) / 2 + grid.horizontalGap / 2);
    cell.boxTop = CInt16(cell.y0 + (h - grid.imageHeight) / 2 + grid.verticalGap / 2);
    cell.boxRight = CInt16(cell.x0 + grid.imageWidth);
    cell.boxBottom = CInt16(cell.y0 + grid.imageHeight);
    return cell;
}

std::optional<PictureRect> FitPicture(const CellPlacement& cell, float imageAspect)
{
    const int boxWidth = cell.boxRight - cell.boxLeft;
    const int boxHeight = cell.boxBottom - cell.boxTop;
    if (boxWidth <= 0 || boxHeight <= 0 || !(imageAspect > 0))
        return std::nullopt;
    PictureRect picture;
    picture.width = qint16(boxWidth);
    picture.height = qint16(boxHeight);
    // A 525 x 525 box with aspect 1.5 keeps its width and gets height 350, placed 87.5 down.
    if (float(boxWidth) / float(boxHeight) > imageAspect)
        picture.width = CInt16(boxHeight * imageAspect);
    else
        picture.height = CInt16(boxWidth / imageAspect);
    if (picture.width <= 0 || picture.height <= 0)
        return std::nullopt;
    picture.x = cell.boxLeft + (double(boxWidth) - picture.width) / 2;
    picture.y = cell.boxTop + (double(boxHeight) - picture.height) / 2;
    return picture;
}

} // namespace printing
