/*
 * Works out which tiles cover a view. GetMapLayout projects the centre to the grid, finds its
 * pixel offset inside its own tile and passes that to GetTileRange, which counts the neighbours
 * needed on each side. grid() then steps from the centre by whole tiles, so it needs the range and
 * the tile parameters filled in first.
 */
#include "mapcontrols/tessel/MapLayout.h"

#include <cmath>

namespace mapcontrols::tessel {
namespace {

int ceilOfPixels(int pixels)
{
    return static_cast<int>(std::ceil(static_cast<double>(pixels) / kTilePixels));
}

// C's truncating remainder of a coordinate's whole metres by the tile's ground size.
int remainderMetres(double coordinate, int groundSize)
{
    return static_cast<int>(static_cast<long long>(std::trunc(coordinate)) % groundSize);
}

} // namespace

TileRange GetTileRange(int px, int py, int viewWidth, int viewHeight)
{
    const int halfW = viewWidth / 2;
    const int halfH = viewHeight / 2;
    TileRange r;
    // Width 600 with px = 50 gives left = ceil(250 / 200) = 2 and right = ceil(150 / 200) = 1, so
    // four columns with the centre's own.
    r.left = ceilOfPixels(halfW - px);
    r.right = ceilOfPixels(px + halfW - kTilePixels);
    r.up = ceilOfPixels(py + halfH - kTilePixels);
    r.down = ceilOfPixels(halfH - py);
    return r;
}

MapLayout GetMapLayout(double latitude, double longitude, int viewWidth, int viewHeight, int tileIndex)
{
    MapLayout layout;
    layout.centre = LatLonToUtm(latitude, longitude);
    layout.southern = latitude < 0;
    layout.tileIndex = tileIndex;
    layout.params = GetTileParams(tileIndex);
    layout.viewWidth = viewWidth;
    layout.viewHeight = viewHeight;
    const int g = layout.params.groundSize();
    // Whole metres first, then pixels: easting 500123.7 with 400 m tiles leaves 123 m, which is
    // pixel 61 at 2 m per pixel.
    layout.px = remainderMetres(layout.centre.easting, g) / layout.params.metresPerPixel;
    layout.py = remainderMetres(layout.centre.northing, g) / layout.params.metresPerPixel;
    layout.range = GetTileRange(layout.px, layout.py, viewWidth, viewHeight);
    return layout;
}

std::vector<TileCell> MapLayout::grid() const
{
    const double g = params.groundSize();
    std::vector<TileCell> cells;
    cells.reserve(static_cast<size_t>(range.columns()) * range.rows());
    for (int c = 0; c < range.columns(); ++c)
        for (int r = 0; r < range.rows(); ++r)
            cells.push_back(
                {centre.zone, centre.easting - range.left * g + c * g, centre.northing + range.up * g - r * g});
    return cells;
}

} // namespace mapcontrols::tessel
