/*
 * Converts pixel distances from the view's lower-left origin into grid metres, then into latitude
 * and longitude using the view's own zone and hemisphere.
 */
#include "mapcontrols/tessel/MapGeometry.h"

#include "mapcontrols/tessel/Utm.h"

namespace mapcontrols::tessel {

MapCorners ComputeCorners(const ViewPlacement& view, int metresPerPixel)
{
    MapCorners c;
    UtmToLatLonOnGrid(view.originNorthing, view.originEasting, view.zone, view.southern, &c.lowLeftLatitude,
                      &c.lowLeftLongitude);
    UtmToLatLonOnGrid(view.originNorthing + double(metresPerPixel) * (view.height - 1),
                      view.originEasting + double(metresPerPixel) * view.width, view.zone, view.southern,
                      &c.upRightLatitude, &c.upRightLongitude);
    return c;
}

LatLon PixelToLatLon(const ViewPlacement& view, int x, int y, int metresPerPixel)
{
    LatLon p;
    // Pixel rows count downwards while northing grows upwards, hence height - y: at 2 m per pixel
    // and height 200, y = 0 lies 400 m above the origin and y = 200 level with it.
    UtmToLatLonOnGrid(view.originNorthing + double(view.height - y) * metresPerPixel,
                      view.originEasting + double(x) * metresPerPixel, view.zone, view.southern, &p.latitude,
                      &p.longitude);
    return p;
}

} // namespace mapcontrols::tessel
