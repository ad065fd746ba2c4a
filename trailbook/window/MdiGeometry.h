#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace trailbook::mdigeometry {

/// The window moved up and left as far as it sticks out of the area, then shrunk to the
/// area where it is larger, never below its minimum: all of a window shows unless the area
/// is smaller than its minimum, when its top-left corner stays in view.
QRect KeepInside(const QRect& window, const QRect& area, const QSize& minimum);

/// Where a new window of the given size opens when `earlier` windows are open already: each
/// one step further down and right of the area's top-left corner, kept inside the area.
QRect PlaceNew(const QSize& size, int earlier, int step, const QRect& area, const QSize& minimum);

/// The windows side by side (along Qt::Horizontal) or one above the other (Qt::Vertical),
/// each an equal share of the area. A window whose share is below its minimum keeps its
/// minimum and the windows overlap, all kept inside the area.
QList<QRect> Tile(const QList<QSize>& minimums, const QRect& area, Qt::Orientation along);

} // namespace trailbook::mdigeometry
