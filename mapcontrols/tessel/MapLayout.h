#pragma once

#include <vector>

#include "mapcontrols/tessel/TileService.h"
#include "mapcontrols/tessel/Utm.h"

namespace mapcontrols::tessel {

/// Whole tiles needed around the centre's tile in each direction.
struct TileRange
{
    int left = 0;
    int up = 0;
    int right = 0;
    int down = 0;
    int columns() const { return left + right + 1; }
    int rows() const { return up + down + 1; }
};

/// A grid position inside one tile of the mosaic, in the centre's zone.
struct TileCell
{
    int zone = 0;
    double easting = 0;  // [m]
    double northing = 0; // [m]
};

/// Where a map of a given view size around a centre sits on the tile grid. Everything the
/// composition, the point drawing and the crop need follows from the centre alone.
struct MapLayout
{
    UtmPosition centre;    // the centre on the grid
    bool southern = false; // the centre's hemisphere: every point is projected with it
    TileParams params;
    int tileIndex = 0;
    int viewWidth = 0;  // [px]
    int viewHeight = 0; // [px]
    int px = 0;         // the centre's offset from its tile's west edge [px]
    int py = 0;         // the centre's offset from its tile's south edge [px]
    TileRange range;

    /// The mosaic in column-major order: west column first, each column north to south.
    std::vector<TileCell> grid() const;
    int mosaicWidth() const { return range.columns() * kTilePixels; }
    int mosaicHeight() const { return range.rows() * kTilePixels; }
    /// Top-left of the view inside the mosaic: the centre lands at (w/2, h/2) of the view.
    int cropX() const { return px + range.left * kTilePixels - viewWidth / 2; }
    int cropY() const { return (range.up + 1) * kTilePixels - py - viewHeight / 2; }
    /// The grid position of the view's lower-left corner.
    double originNorthing() const { return centre.northing - (viewHeight / 2) * params.metresPerPixel; }
    double originEasting() const { return centre.easting - (viewWidth / 2) * params.metresPerPixel; }
};

MapLayout GetMapLayout(double latitude, double longitude, int viewWidth, int viewHeight, int tileIndex);

/// The tile range for a centre's pixel offsets inside its tile (ceilings of real quotients).
TileRange GetTileRange(int px, int py, int viewWidth, int viewHeight);

} // namespace mapcontrols::tessel
