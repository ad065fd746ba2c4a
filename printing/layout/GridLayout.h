#pragma once

#include <QtGlobal>

namespace printing {

/// What the layout needs to know of a drawing target, in its pixels (the printer at
/// 600 dpi, the preview canvas at screen resolution).
struct TargetMetrics
{
    double scaleWidth = 0; ///< the drawable width
    double scaleHeight = 0;
    double scaleLeft = 0;
    double scaleTop = 0;
    double dpiX = 600; ///< pixels per inch across
    double dpiY = 600;

    float scaleX(float inches) const { return float(double(inches) * dpiX); }
    float scaleY(float inches) const { return float(double(inches) * dpiY); }
};

/// Text heights measured in the target's font at the start of the job.
struct LayoutTextHeights
{
    float captionLine = 0; ///< of "000000"
    float header = 0;
    float footer = 0;
    float copyright = 0;
};

/// The grid a job asks for: columns 0 selects the dimension mode (the image size given
/// in inches), any other value the rows/columns mode (the largest square that fits).
struct GridRequest
{
    qint16 columns = 0;
    qint16 rows = 0;
    float imageWidth = 0; ///< inches
    float imageHeight = 0;
    float columnGap = 0; ///< inches
    float rowGap = 0;
    bool reserveCaptionLine = false;
};

/// The sized grid, in target pixels.
struct GridSizing
{
    float imageWidth = 0;
    float imageHeight = 0;
    float horizontalGap = 0;
    float verticalGap = 0;
    qint16 cellWidth = 0;
    qint16 cellHeight = 0;
    qint16 rowPitch = 0;
    qint16 columnsFit = 0;
    qint16 rowsFit = 0;

    bool fits() const { return columnsFit != 0 && rowsFit != 0; }
};

/// Where the first row of cells starts: below the first header line and 50 pixels.
qint16 TopMargin(const LayoutTextHeights& texts);

/// Sizes the grid in either mode; in the dimension mode the rows that fit below the top
/// margin. Raises PrintError on overflow and on a zero cell.
GridSizing SizeGrid(const GridRequest& request, const TargetMetrics& target, const LayoutTextHeights& texts);

/// The page frame of a sized grid.
struct PageLayout
{
    GridSizing grid;
    qint16 imagesPerPage = 0;
    qint16 pageCount = 0;
    qint16 leftMargin = 0;
    qint16 topMargin = 0;
    qint16 rows = 0;    ///< as requested: 1 changes the caption base and the footer
    qint16 columns = 0; ///< as requested
};

/// Images per page, page count, margins; a 2 x 1 request doubles the cell height.
/// Call only with a grid that fits.
PageLayout LayOutPages(const GridSizing& grid, const GridRequest& request, int itemCount, const TargetMetrics& target,
                       const LayoutTextHeights& texts);

} // namespace printing
