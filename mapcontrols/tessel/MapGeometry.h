#pragma once

namespace mapcontrols::tessel {

/// Where the last drawn picture lies on the grid: what corners and clicks are computed from.
struct ViewPlacement
{
    double originNorthing = 0; // lower-left corner [m]
    double originEasting = 0;  // [m]
    int zone = 0;
    bool southern = false;
    int height = 0; // [px]
    int width = 0;  // [px]
};

struct MapCorners
{
    double lowLeftLatitude = 0;
    double lowLeftLongitude = 0;
    double upRightLatitude = 0;
    double upRightLongitude = 0;
};

/// Ground metres per pixel of a zoom step 0..3.
inline int MetresPerPixelOfZoom(int zoom)
{
    return 1 << (zoom & 3);
}

/// Lower-left at the origin; upper-right (height - 1) rows up and the full width right.
MapCorners ComputeCorners(const ViewPlacement& view, int metresPerPixel);

struct LatLon
{
    double latitude = 0;
    double longitude = 0;
};

/// The position under a pixel of the picture, (0, 0) being its top-left.
LatLon PixelToLatLon(const ViewPlacement& view, int x, int y, int metresPerPixel);

} // namespace mapcontrols::tessel
