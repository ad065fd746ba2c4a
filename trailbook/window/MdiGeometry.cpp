#include "trailbook/window/MdiGeometry.h"

#include <algorithm>

namespace trailbook::mdigeometry {

namespace {

// One axis: the start and length that keep [start, start + length) inside [low, low + room).
void fitAxis(int& start, int& length, int low, int room, int minimum)
{
    length = std::max(std::min(length, room), minimum);
    start = std::max(std::min(start, low + room - length), low);
}

} // namespace

QRect KeepInside(const QRect& window, const QRect& area, const QSize& minimum)
{
    int x = window.x();
    int y = window.y();
    int w = window.width();
    int h = window.height();
    fitAxis(x, w, area.x(), area.width(), minimum.width());
    fitAxis(y, h, area.y(), area.height(), minimum.height());
    return QRect(x, y, w, h);
}

QRect PlaceNew(const QSize& size, int earlier, int step, const QRect& area, const QSize& minimum)
{
    const QPoint offset(earlier * step, earlier * step);
    QRect placed = KeepInside(QRect(area.topLeft() + offset, size), area, minimum);
    // Deep in a cascade the window would slide back onto the one before: start over at the corner.
    if (placed.topLeft() != area.topLeft() + offset)
        placed.moveTopLeft(area.topLeft());
    return placed;
}

QList<QRect> Tile(const QList<QSize>& minimums, const QRect& area, Qt::Orientation along)
{
    QList<QRect> tiles;
    const int n = int(minimums.size());
    for (int i = 0; i < n; ++i) {
        const QRect share = along == Qt::Horizontal
            ? QRect(area.x() + area.width() * i / n, area.y(), area.width() * (i + 1) / n - area.width() * i / n,
                    area.height())
            : QRect(area.x(), area.y() + area.height() * i / n, area.width(),
                    area.height() * (i + 1) / n - area.height() * i / n);
        tiles << KeepInside(QRect(share.topLeft(), share.size().expandedTo(minimums[i])), area, minimums[i]);
    }
    return tiles;
}

} // namespace trailbook::mdigeometry
