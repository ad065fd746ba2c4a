/*
 * Turns a stored colour index and a point size into the colour and pixel height the stamp is drawn
 * with.
 */
#include "photoapps/stamp/StampTables.h"

#include <cmath>

namespace photoapps::stamp {

QColor ColourOfIndex(int index)
{
    if (index < 0 || index >= int(kFontColours.size()))
        return QColor(255, 255, 0);
    const FontColour& c = kFontColours[size_t(index)];
    return QColor(c.red, c.green, c.blue);
}

int PixelSizeOfPoints(int points)
{
    // 8 points give 10.67, rounded to 11; the lower limit of 1 is there because QFont needs a
    // pixel size above zero.
    return std::max(1, int(std::lround(points * 96.0 / 72.0)));
}

} // namespace photoapps::stamp
