/*
 * Places points on the tile mosaic and paints their markers, their labels and the credit mark.
 * DrawPoints asks MosaicPixelOf for each point's pixel, which projects the position to grid metres
 * and splits these into a tile number and a rest inside the tile. The marker is centred on that
 * pixel and the label hangs from the marker's lower right. DrawCreditLogo works apart from this,
 * on the finished view.
 */
#include "mapcontrols/tessel/MapDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "mapcontrols/common/AnsiText.h"
#include "mapcontrols/tessel/Markers.h"

namespace mapcontrols::tessel {
namespace {

// Quotient and remainder rounded toward minus infinity: for the non-negative grid values of
// one hemisphere this is plain truncating division, and it stays right for a point whose
// projected northing falls below zero (a northern map reaching across the equator).
struct DivMod
{
    long long quotient;
    long long remainder;
};
DivMod floorDivMod(double coordinate, int groundSize)
{
    const long long metres = static_cast<long long>(std::trunc(coordinate));
    long long q = metres / groundSize;
    long long r = metres % groundSize;
    // C++ division truncates toward zero, so a negative remainder is moved up by one tile: with
    // groundSize 400, -50 first gives 0 and -50, then -1 and 350.
    if (r < 0) {
        --q;
        r += groundSize;
    }
    return {q, r};
}

QFont labelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

QPoint MosaicPixelOf(const MapLayout& layout, double latitude, double longitude)
{
    const int g = layout.params.groundSize();
    const int mpp = layout.params.metresPerPixel;
    const std::vector<TileCell> cells = layout.grid();
    // x0 and y0 are the tile numbers of the mosaic's left column and top row, from which pixels
    // are counted.
    const long long x0 = TileNumber(cells.front().easting, g);
    const long long y0 = TileNumber(layout.centre.northing + layout.range.up * g, g);

    const UtmPosition p = LatLonToUtmOnGrid(latitude, longitude, layout.centre.zone, layout.southern);
    // A point half a world away from the centre has no sensible place on its grid.
    if (!std::isfinite(p.easting) || !std::isfinite(p.northing))
        return {-1000000, -1000000};
    const DivMod e = floorDivMod(p.easting, g);
    const DivMod n = floorDivMod(p.northing, g);
    const long long x = (e.quotient - x0) * kTilePixels + e.remainder / mpp;
    // Northing grows upward but y grows downward, so the rest is taken off the tile's lower edge:
    // in the top row with 200-pixel tiles, a remainder of 100 m at 2 m per pixel gives y = 150.
    const long long y = (y0 - n.quotient) * kTilePixels + kTilePixels - n.remainder / mpp;
    const auto clampToInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -1000000, 1000000)); };
    return {clampToInt(x), clampToInt(y)};
}

void DrawPoints(QImage& mosaic, const MapPoints& points, const MapLayout& layout)
{
    for (const MapPoint& point : points) {
        const QPoint at = MosaicPixelOf(layout, point.latitude, point.longitude);
        // A null marker is 0 wide and high, which puts the label at the point itself.
        const int bw = point.marker.width();
        const int bh = point.marker.height();
        if (!point.marker.isNull())
            DrawTransparentBitmap(mosaic, point.marker, at.x() - bw / 2, at.y() - bh / 2,
                                  GetTransparentColor(point.marker));
        DrawPointLabel(mosaic, point.name, at.x() + bw / 2, at.y() + bh / 2);
    }
}

bool DrawPointLabel(QImage& target, const QString& name, int x, int y)
{
    // The limit counts encoded bytes, not characters, and an empty name ends here.
    const qsizetype bytes = mapcontrols::ansi::FromUnicode(name).size();
    if (bytes < 1 || bytes > 255)
        return false;
    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    const QRect cell(x + 1, y + 1, metrics.horizontalAdvance(name), metrics.height());
    if (!cell.intersects(target.rect()))
        return true;
    QPainter painter(&target);
    painter.setFont(font);
    painter.fillRect(cell, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
    return true;
}

void DrawCreditLogo(const QImage& creditMark, QImage& view)
{
    if (creditMark.isNull())
        return;
    QPainter painter(&view);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // With a view 400 wide and a mark 60 wide, the mark starts at 335 and leaves columns 395 to
    // 399 free.
    painter.drawImage(view.width() - creditMark.width() - 5, view.height() - creditMark.height() - 5, creditMark);
}

} // namespace mapcontrols::tessel
