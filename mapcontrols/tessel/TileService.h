#pragma once

#include <QString>

namespace mapcontrols::tessel {

/// What a tile index asks of the tile service: theme T, scale code S and ground size.
struct TileParams
{
    int theme = 1;  // T: 1 aerial photograph, 2 topographic map
    int scale = 11; // S
    int metresPerPixel = 2;
    int groundSize() const { return 200 * metresPerPixel; } // G: one tile's side [m]
};

inline constexpr int kTilePixels = 200;

/// Map style and zoom to the tile index: 0..2 topographic zoom 1..3, 3..6 aerial zoom 0..3.
int GetTileIndex(int style, int zoom);
TileParams GetTileParams(int tileIndex);

/// The tile's grid number along one axis: |trunc(coordinate) / G| in integer arithmetic.
int TileNumber(double coordinate, int groundSize);

/// The request text "<base>T=%d&S=%d&X=%d&Y=%d&Z=%d" for the tile holding a grid position.
QString BuildTileUrl(const QString& base, double northing, double easting, int zone, int tileIndex);

/// The service's base, ending in "tile.ashx?": the address of the "TileService" section of
/// the controls' service settings (scheme and host) followed by "/tile.ashx?". An address that
/// already ends in "tile.ashx?" is taken as the whole base.
QString TileServiceBase();

/// Where that setting lives (application key, section, key) and its default address.
inline constexpr const char* kSettingsApplication = "Trailbook";
inline constexpr const char* kSettingsSection = "TileService";
inline constexpr const char* kSettingsBaseKey = "BaseAddress";
inline constexpr const char* kDefaultTileServiceAddress = "http://tiles.quorvel.invalid";
inline constexpr const char* kTileServicePage = "/tile.ashx?";

} // namespace mapcontrols::tessel
