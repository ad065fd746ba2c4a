#pragma once

#include <QtGlobal>
#include <optional>

#include "printing/layout/GridLayout.h"

namespace printing {

/// Where item i of the list lands, in target pixels.
struct CellPlacement
{
    qint16 page = 0; ///< counted from 0
    qint16 column = 0;
    qint16 row = 0;
    qint16 x0 = 0; ///< cell origin
    qint16 y0 = 0;
    qint16 captionBase = 0; ///< caption line 1 ends here, line 2 starts here
    qint16 boxLeft = 0;     ///< the image box
    qint16 boxTop = 0;
    qint16 boxRight = 0;
    qint16 boxBottom = 0;
};

CellPlacement PlaceItem(const PageLayout& layout, int index, const TargetMetrics& target);

/// The picture drawn in a box with its aspect ratio kept, centred.
struct PictureRect
{
    double x = 0;
    double y = 0;
    qint16 width = 0;
    qint16 height = 0;
};

/// The fitted picture for an image of the given width / height; nothing when the box is
/// empty or inverted (a gap as large as the image), which is then left blank.
std::optional<PictureRect> FitPicture(const CellPlacement& cell, float imageAspect);

} // namespace printing
