/*
 * Translates map style, zoom and grid position into a tile request. GetTileIndex folds style and
 * zoom into one index, GetTileParams expands it into theme, scale and ground size, and
 * BuildTileUrl adds the tile numbers to the base from TileServiceBase.
 */
#include "mapcontrols/tessel/TileService.h"

#include <cmath>
#include <cstdlib>

#include "mapcontrols/common/ServiceAddress.h"

namespace mapcontrols::tessel {

int GetTileIndex(int style, int zoom)
{
    // Style 1 with zoom 0 gives -1, which GetTileParams answers from its default: the same values
    // as index 4.
    if (style == 1)
        return zoom - 1;
    return zoom + 3;
}

TileParams GetTileParams(int tileIndex)
{
    switch (tileIndex) {
    case 0:
        return {2, 11, 2};
    case 1:
        return {2, 12, 4};
    case 2:
        return {2, 13, 8};
    case 3:
        return {1, 10, 1};
    case 4:
        return {1, 11, 2};
    case 5:
        return {1, 12, 4};
    case 6:
        return {1, 13, 8};
    default:
        return {1, 11, 2};
    }
}

int TileNumber(double coordinate, int groundSize)
{
    // The fraction goes first, then the division cuts to whole tiles: easting 500123.7 with 400 m
    // tiles is tile 1250.
    const long long metres = static_cast<long long>(std::trunc(coordinate));
    return static_cast<int>(std::llabs(metres / groundSize));
}

QString BuildTileUrl(const QString& base, double northing, double easting, int zone, int tileIndex)
{
    const TileParams p = GetTileParams(tileIndex);
    const int g = p.groundSize();
    return base
        + QStringLiteral("T=%1&S=%2&X=%3&Y=%4&Z=%5")
              .arg(p.theme)
              .arg(p.scale)
              .arg(TileNumber(easting, g))
              .arg(TileNumber(northing, g))
              .arg(zone);
}

QString TileServiceBase()
{
    const QString address = mapcontrols::ReadServiceAddress(QString::fromLatin1(kSettingsSection),
                                                            QString::fromLatin1(kDefaultTileServiceAddress));
    const QString page = QString::fromLatin1(kTileServicePage);
    // mid(1) drops the leading slash, so an address ending in "Tile.ashx?" also counts as
    // complete.
    if (address.endsWith(page.mid(1), Qt::CaseInsensitive))
        return address;
    return address + page;
}

} // namespace mapcontrols::tessel
