/*
 * Checks the arithmetic that turns a map centre, a view size and a style with zoom into tile
 * requests. Style and zoom give a tile index, the index gives the scale and metres per pixel, and
 * these fix the pixel offset of the centre inside its tile. From that offset come the number of
 * neighbouring tiles on each side, the crop of the joined picture and the request text of each
 * tile. The functions are first tested one by one, then together through GetMapLayout with worked
 * places. Coordinate limits and the centroid of points are checked last.
 */
#include <gtest/gtest.h>

#include "mapcontrols/tessel/MapComposer.h"
#include "mapcontrols/tessel/MapLayout.h"
#include "mapcontrols/tessel/TileService.h"

using namespace mapcontrols::tessel;

namespace {

TEST(TileParams, StyleAndZoomSelectThemeScaleAndGround)
{
    struct Case
    {
        int style, zoom, index, theme, scale, mpp;
    };
    // Style 1 starts at zoom 1 and takes indices 0 to 2; style 0 starts at zoom 0 and takes 3 to
    // 6. Each zoom step doubles the metres per pixel.
    const Case cases[] = {
        {1, 1, 0, 2, 11, 2}, {1, 2, 1, 2, 12, 4}, {1, 3, 2, 2, 13, 8}, {0, 0, 3, 1, 10, 1},
        {0, 1, 4, 1, 11, 2}, {0, 2, 5, 1, 12, 4}, {0, 3, 6, 1, 13, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetTileIndex(c.style, c.zoom), c.index);
        const TileParams p = GetTileParams(c.index);
        EXPECT_EQ(p.theme, c.theme);
        EXPECT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.metresPerPixel, c.mpp);
        EXPECT_EQ(p.groundSize(), 200 * c.mpp);
    }
    // An index outside the table falls back to the values of index 4.
    const TileParams other = GetTileParams(9);
    EXPECT_EQ(other.theme, 1);
    EXPECT_EQ(other.scale, 11);
    EXPECT_EQ(other.metresPerPixel, 2);
}

TEST(TileRange, CeilingsOfRealQuotients)
{
    struct Case
    {
        int px, py, w, h;
        TileRange expected;
    };
    // px and py count from the tile's west and south edges. For {10, 150, 2000, 900}, left is
    // (1000 - 10) / 200 = 4.95, so 5, and up is (450 - 50) / 200 = 2. In the first case left is
    // 100 / 200, which whole-number division would turn into 0, leaving a gap.
    const Case cases[] = {
        {0, 0, 200, 200, {1, 0, 0, 1}},     // the centre on a tile's south-west corner
        {100, 100, 400, 400, {1, 1, 1, 1}}, // left, up, right, down
        {139, 22, 400, 400, {1, 1, 1, 1}},  {199, 199, 200, 200, {0, 1, 1, 0}}, {10, 150, 2000, 900, {5, 2, 5, 2}},
    };
    for (const auto& c : cases) {
        const TileRange r = GetTileRange(c.px, c.py, c.w, c.h);
        EXPECT_EQ(r.left, c.expected.left) << c.px << "," << c.py;
        EXPECT_EQ(r.up, c.expected.up) << c.px << "," << c.py;
        EXPECT_EQ(r.right, c.expected.right) << c.px << "," << c.py;
        EXPECT_EQ(r.down, c.expected.down) << c.px << "," << c.py;
    }
}

TEST(TileUrl, RequestTextOfEachKind)
{
    const QString base = QStringLiteral("http://tiles.test/tile.ashx?");
    // Aerial zoom 0: X and Y are whole metres divided by 200.
    EXPECT_EQ(BuildTileUrl(base, 4477244.9, 583878.7, 17, 3),
              QStringLiteral("http://tiles.test/tile.ashx?T=1&S=10&X=2919&Y=22386&Z=17"));
    // Topographic zoom 3: by 1600.
    EXPECT_EQ(BuildTileUrl(base, 4477244.9, 583878.7, 17, 2),
              QStringLiteral("http://tiles.test/tile.ashx?T=2&S=13&X=364&Y=2798&Z=17"));
}

// One place and view with its expected layout; the last field holds the requests of the grid's
// first and last tiles.
struct WorkedExample
{
    double latitude, longitude;
    int w, h, tileIndex;
    int px, py;
    TileRange range;
    int cropX, cropY;
    QStringList firstAndLast;
};

TEST(MapLayout, WorkedExamples)
{
    // In the first case a tile covers 400 m. Easting 583878 lies 278 m into column 1459, so px is
    // 278 / 2 = 139. The crop starts at 139 + 200 - 400 / 2 = 139 from the left and (200 - 22) +
    // 200 - 200 = 178 from the top, since py counts upwards while picture rows count downwards.
    const WorkedExample cases[] = {
        {40.44162,
         -80.01096,
         400,
         400,
         4,
         139,
         22,
         {1, 1, 1, 1},
         139,
         178,
         {"T=1&S=11&X=1458&Y=11194&Z=17", "T=1&S=11&X=1460&Y=11192&Z=17"}},
        {40.44162,
         -80.01096,
         200,
         200,
         3,
         78,
         44,
         {1, 0, 0, 1},
         178,
         56,
         {"T=1&S=10&X=2918&Y=22386&Z=17", "T=1&S=10&X=2919&Y=22385&Z=17"}},
        {40.44162,
         -80.01096,
         600,
         400,
         2,
         184,
         55,
         {1, 1, 2, 1},
         84,
         145,
         {"T=2&S=13&X=363&Y=2799&Z=17", "T=2&S=13&X=366&Y=2797&Z=17"}},
    };
    for (const auto& c : cases) {
        const MapLayout layout = GetMapLayout(c.latitude, c.longitude, c.w, c.h, c.tileIndex);
        EXPECT_EQ(layout.px, c.px);
        EXPECT_EQ(layout.py, c.py);
        EXPECT_EQ(layout.range.left, c.range.left);
        EXPECT_EQ(layout.range.up, c.range.up);
        EXPECT_EQ(layout.range.right, c.range.right);
        EXPECT_EQ(layout.range.down, c.range.down);
        EXPECT_EQ(layout.cropX(), c.cropX);
        EXPECT_EQ(layout.cropY(), c.cropY);
        const auto grid = layout.grid();
        // The centre tile counts too: 1 left and 2 right make 4 columns. A wrong count stops the
        // test before front and back are read.
        ASSERT_EQ(static_cast<int>(grid.size()), layout.range.columns() * layout.range.rows());
        // The grid runs from the north-west tile to the south-east one, so X grows and Y falls
        // between the two requests. The empty base leaves just the query text.
        EXPECT_EQ(BuildTileUrl({}, grid.front().northing, grid.front().easting, grid.front().zone, c.tileIndex),
                  c.firstAndLast[0]);
        EXPECT_EQ(BuildTileUrl({}, grid.back().northing, grid.back().easting, grid.back().zone, c.tileIndex),
                  c.firstAndLast[1]);
    }
    const MapLayout layout = GetMapLayout(40.44162, -80.01096, 400, 400, 4);
    // The origin is the view's south-west corner: the centre less half the view, 200 pixels at 2
    // m, or 400 m each way.
    EXPECT_NEAR(layout.originNorthing(), 4476844.224456, 1e-6);
    EXPECT_NEAR(layout.originEasting(), 583478.446612, 1e-6);
}

TEST(MapChecks, CoordinateRangesAndCentroid)
{
    MapPoints points;
    // The limits themselves are valid.
    EXPECT_TRUE(CheckCoordinates(90.0, -180.0, points));
    EXPECT_TRUE(CheckCoordinates(-90.0, 180.0, points));
    EXPECT_FALSE(CheckCoordinates(90.0001, 10, points));
    EXPECT_FALSE(CheckCoordinates(10, -180.0001, points));
    points.push_back({40, -80, {}, {}});
    points.push_back({42, 181, {}, {}});
    EXPECT_FALSE(CheckCoordinates(41, -79, points)); // one bad point fails the whole map

    EXPECT_FALSE(GetPointsCentroid({}).has_value());
    // Replaces the bad longitude, so the means become (40 + 42) / 2 and (-80 - 78) / 2.
    points.back().longitude = -78;
    const auto centroid = GetPointsCentroid(points);
    ASSERT_TRUE(centroid.has_value());
    EXPECT_DOUBLE_EQ(centroid->first, 41.0);
    EXPECT_DOUBLE_EQ(centroid->second, -79.0);
}

} // namespace
