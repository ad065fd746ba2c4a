/*
 * Works out the preview window's layout and scroll ranges from sizes alone, without touching a
 * widget.
 */
#include "printing/preview/PreviewGeometry.h"

#include <algorithm>
#include <cmath>

#include "printing/layout/IntegerRules.h"

namespace printing {

namespace {

int limited(double twips)
{
    // A window far larger than any page is no error: the range just stops at the edge.
    return CInt16(std::clamp(twips, -32768.0, 32767.0));
}

} // namespace

QSize LoadStepMaxima(QSize pageTwips, QSize frameTwips)
{
    return {limited(pageTwips.width() - frameTwips.width()), limited(pageTwips.height() - frameTwips.height())};
}

PreviewGeometry LayoutStep(QSize innerTwips, QSize pageTwips)
{
    const int w = innerTwips.width();
    const int h = innerTwips.height();
    PreviewGeometry g;
    g.frame = QRect(0, 0, std::max(0, w - 350), std::max(0, h - 350));
    g.horizontal = QRect(50, std::max(0, h - 300), std::max(0, w - 325), 250);
    g.vertical = QRect(std::max(0, w - 300), 50, 250, std::max(0, h - 325));
    // With an inner width of 8790 the viewport is 8440 wide, so a page 12240 wide gives 12240 -
    // 8390 = 3850.
    g.horizontalMaximum = limited(pageTwips.width() - (g.frame.width() - 50.0));
    g.verticalMaximum = limited(pageTwips.height() - (g.frame.height() - 50.0));
    return g;
}

BarRange RangeForMaximum(int maximum)
{
    if (maximum >= 0)
        return {0, maximum, false};
    // A maximum of -2390 becomes the range -2390 to 0, since a scroll bar's minimum may not lie
    // above its maximum.
    return {maximum, 0, true};
}

int TwipsToPixels(double twips)
{
    // lround takes halves away from zero: 22.5 twips give 2 pixels.
    return int(std::lround(twips / kTwipsPerPixel));
}

} // namespace printing
