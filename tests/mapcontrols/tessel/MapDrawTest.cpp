/*
 * Draws maps with the engine against a local tile server and checks what comes out: the tiles
 * requested, the pixels composed, the notices sent and the positions reported for clicks. A test
 * typically prepares an engine, sets style, zoom, markers and centre, draws, and then reads the
 * server's requests, the picture and the event log. Marker settings must precede the point they
 * are meant for, and corners and clicks mean something only after a drawing. Engines within one
 * test share the fixture's log, so tests clear it where earlier notices would disturb the
 * comparison.
 */
#include <QFontDatabase>
#include <QSet>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "EventLog.h"
#include "FakeTileServer.h"
#include "mapcontrols/tessel/HttpTileSource.h"
#include "mapcontrols/tessel/MapEngine.h"
#include "mapcontrols/tessel/MapExport.h"
#include "mapcontrols/tessel/MapLayout.h"
#include "mapcontrols/tessel/Markers.h"
#include "mapcontrols/tessel/Utm.h"
#include "platform/net/HttpCache.h"

using namespace mapcontrols::tessel;

namespace {

// At zoom 1 this centre lies in tile (1459, 11193) of UTM zone 17. Tile numbers, corner
// coordinates and crop offsets below are written out for it, so moving it invalidates them.
constexpr double kLat = 40.44162;
constexpr double kLon = -80.01096;

// A map engine fetching from a fake server through the real HTTP path.
class MapDraw : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.isListening()); }

    // Replaces the tile source, the service address and the event receiver, so a test that wants
    // its own server or limits must set them after this call. The engine gets a pointer to the
    // fixture's log, which outlives the engines local to a test.
    void prepare(MapEngine& map, int width, int height)
    {
        // Short bounds keep the test with a hanging request quick; the first-byte bound stays at
        // its default.
        HttpTileSource::Limits limits;
        limits.connectTimeoutMs = 2000;
        limits.totalTimeoutMs = 2000;
        map.setTileSource(std::make_shared<HttpTileSource>(limits, cache));
        const QString base = server.base();
        map.setServiceBaseProvider([base] { return base; });
        map.setEvents(&log);
        // The rectangle is given by its edges. With its corner at (10, 20), the right and bottom
        // edges differ from width and height, so mixing up the two would change the picture's
        // size.
        map.setPositionRect({10, 20, 10 + width, 20 + height});
    }

    // An aerial map of the reference centre.
    void drawAerial(MapEngine& map, int width, int height, int zoom)
    {
        prepare(map, width, height);
        map.setMapZoom(zoom);
        map.SetCenter(kLat, kLon);
        map.DrawMap();
    }

    // Cuts each target down to what follows the question mark, leaving the bare query to compare.
    QStringList queries() const
    {
        QStringList out;
        for (const QString& r : server.requests())
            out << r.mid(r.indexOf(QLatin1Char('?')) + 1);
        return out;
    }

    FakeTileServer server;
    EventLog log;
    // Must stay above the cache, which takes its path during initialisation and is destroyed
    // before the directory is removed. Each test gets a new directory, so no tile carries over
    // from another test.
    QTemporaryDir cacheDir;
    std::shared_ptr<platform::net::HttpCache> cache = std::make_shared<platform::net::HttpCache>(cacheDir.path());
};

TEST_F(MapDraw, RequestsEveryTileColumnByColumnAndNotifiesCorners)
{
    MapEngine map;
    prepare(map, 400, 400);
    map.SetCenter(kLat, kLon);
    map.DrawMap();

    // Columns run from west to east and, within a column, Y falls from north to south. The view is
    // 400 pixels of 2 m, or 800 m, and a tile covers 400 m; as the view does not start on a tile
    // edge, it touches three tiles each way.
    EXPECT_EQ(queries(),
              QStringList({
                  "T=1&S=11&X=1458&Y=11194&Z=17",
                  "T=1&S=11&X=1458&Y=11193&Z=17",
                  "T=1&S=11&X=1458&Y=11192&Z=17",
                  "T=1&S=11&X=1459&Y=11194&Z=17",
                  "T=1&S=11&X=1459&Y=11193&Z=17",
                  "T=1&S=11&X=1459&Y=11192&Z=17",
                  "T=1&S=11&X=1460&Y=11194&Z=17",
                  "T=1&S=11&X=1460&Y=11193&Z=17",
                  "T=1&S=11&X=1460&Y=11192&Z=17",
              }));
    // The order is part of the check: longitude before latitude, lower-left before upper-right,
    // and the result after all four corners.
    EXPECT_EQ(log.entries, QStringList({"changed 6", "changed 5", "changed 8", "changed 7", "result 1"}));
    EXPECT_NEAR(map.lowLeftLatitude(), 40.43805714083051, 1e-8);
    EXPECT_NEAR(map.lowLeftLongitude(), -80.01572843182763, 1e-8);
    EXPECT_NEAR(map.upRightLatitude(), 40.445164640932724, 1e-8);
    EXPECT_NEAR(map.upRightLongitude(), -80.00619133008044, 1e-8);
    EXPECT_EQ(map.picture().size(), QSize(400, 400));
}

// Every pixel of the view must come from the tile the crop puts there; only the credit mark
// in the lower-right corner is drawn over the tiles.
TEST_F(MapDraw, PictureIsTheMosaicCutAtTheCentre)
{
    struct Case
    {
        int style, zoom, width, height;
    };
    const Case cases[] = {{0, 1, 400, 400}, {0, 0, 200, 200}, {1, 3, 600, 400}, {0, 2, 804, 300}};
    for (const auto& c : cases) {
        MapEngine map;
        prepare(map, c.width, c.height);
        map.setMapStyle(c.style);
        map.setMapZoom(c.zoom);
        map.SetCenter(kLat, kLon);
        map.DrawMap();
        ASSERT_FALSE(map.picture().isNull());

        // The expectation uses the engine's own layout function, so this test proves the composing
        // and cropping, not the layout itself. The tile numbers of the layout are pinned by the
        // literal queries in the test above.
        const MapLayout layout = GetMapLayout(kLat, kLon, c.width, c.height, GetTileIndex(c.style, c.zoom));
        const int g = layout.params.groundSize();
        const auto grid = layout.grid();
        // The first grid entry is the north-west tile; dividing its metres by the tile's ground
        // size gives the tile number.
        const int westX = TileNumber(grid.front().easting, g);
        const int northY = TileNumber(grid.front().northing, g);
        // The mark is 39 x 12 and ends 5 pixels short of the right and bottom edges: in a 400 wide
        // view it starts at 356 and ends before 395.
        const QRect credit(c.width - 44, c.height - 17, 39, 12);
        const QImage mark = CreditMarkBitmap();
        // Mismatches are counted, not asserted one by one, so a shifted picture gives one message
        // per case and not some 240,000.
        int mismatches = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const QRgb got = map.picture().pixel(x, y) & 0xFFFFFF;
                QRgb want;
                if (credit.contains(x, y)) {
                    want = mark.pixel(x - credit.left(), y - credit.top());
                } else {
                    const int mx = x + layout.cropX();
                    const int my = y + layout.cropY();
                    // Columns count eastwards and rows southwards, hence plus for X and minus for
                    // Y. For the 400 x 400 case the crop is (139, 178): view pixel (200, 200) is
                    // mosaic pixel (339, 378), one column and one row in, so tile (1458 + 1, 11194
                    // - 1).
                    want = FakeTileServer::colourOf(westX + mx / 200, northY - my / 200);
                }
                mismatches += (got != (want & 0xFFFFFF));
            }
        EXPECT_EQ(mismatches, 0) << c.style << "/" << c.zoom << " " << c.width << "x" << c.height;
    }
}

// Covers both an error status and a 200 whose body does not decode. The fifth of nine tiles fails,
// so the four after it must not be requested, and the four tiles already fetched must not appear
// as a partial picture.
TEST_F(MapDraw, AFailingTileStopsTheFetchingAndTheMap)
{
    for (auto reply : {FakeTileServer::Reply::HtmlError, FakeTileServer::Reply::NotAPicture}) {
        FakeTileServer failing;
        failing.setReply(5, reply);
        MapEngine map;
        prepare(map, 400, 400);
        // Preparing has pointed the engine at the fixture's server; this redirects it to the one
        // scripted to fail.
        const QString base = failing.base();
        map.setServiceBaseProvider([base] { return base; });
        map.SetCenter(kLat, kLon);
        log.entries.clear();
        map.DrawMap();
        EXPECT_EQ(failing.requests().size(), 5);
        EXPECT_TRUE(map.picture().isNull());
        EXPECT_EQ(log.entries.last(), "result 0");
        EXPECT_EQ(map.lowLeftLatitude(), 0.0);
        EXPECT_EQ(map.upRightLongitude(), 0.0);
        EXPECT_EQ(log.entries.size(), 5); // the four corner notices are sent all the same
    }
}

TEST_F(MapDraw, ASilentServerEndsTheMapWithinTheTimeOut)
{
    server.setReply(1, FakeTileServer::Reply::Hang);
    MapEngine map;
    prepare(map, 200, 200);
    map.SetCenter(kLat, kLon);
    map.DrawMap();
    // One request shows both that the timed-out tile is not tried again and that no further tile
    // is asked for.
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(log.entries.last(), "result 0");
}

// A slow server whose every tile comes well within the tile's own bound: the drawing goes
// on to its last tile, however long all of them take together (here far longer than any one
// tile may), and every tile shows in the picture.
TEST_F(MapDraw, ASlowServerStillGivesEveryTileOfALargeView)
{
    constexpr int kWidth = 800;
    constexpr int kHeight = 600;
    const MapLayout layout = GetMapLayout(kLat, kLon, kWidth, kHeight, GetTileIndex(0, 1));
    ASSERT_EQ(layout.grid().size(), 20u);
    server.setDelay(100);
    MapEngine map;
    prepare(map, kWidth, kHeight);
    HttpTileSource::Limits limits; // a tile may take 1 s; twenty of them take 2 s
    // The bound lies between the two times involved: ten times the 100 ms one tile takes, but half
    // of the 2 s that twenty tiles take one after another. A bound on the whole drawing would fail
    // here.
    limits.connectTimeoutMs = limits.firstByteTimeoutMs = limits.totalTimeoutMs = 1000;
    map.setTileSource(std::make_shared<HttpTileSource>(limits, cache));
    map.SetCenter(kLat, kLon);
    map.DrawMap();
    EXPECT_EQ(log.entries.last(), "result 1");
    EXPECT_EQ(server.requests().size(), 20);
    ASSERT_EQ(map.picture().size(), QSize(kWidth, kHeight));
    QSet<QRgb> shown;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            shown << (map.picture().pixel(x, y) | 0xFF000000);
    // The expected colours come from the requests the server saw, so a tile that was fetched but
    // never painted is found. One pixel of its colour is enough, which also allows for tiles that
    // only touch the view's edge.
    for (const QString& target : server.requests()) {
        const QUrlQuery query(target.mid(target.indexOf(QLatin1Char('?')) + 1));
        const QRgb colour = FakeTileServer::colourOf(query.queryItemValue(QStringLiteral("X")).toInt(),
                                                     query.queryItemValue(QStringLiteral("Y")).toInt());
        EXPECT_TRUE(shown.contains(colour | 0xFF000000)) << target.toStdString();
    }
}

// The control asks for every tile of every drawing; the HTTP cache below it answers a
// redrawn view from disk as far as the server's headers allow.
TEST_F(MapDraw, ARedrawnViewComesFromTheHttpCache)
{
    // Sits between the engine and the HTTP source, so it counts what the engine asks for even when
    // the cache answers. The server's own list counts only what got past the cache.
    class CountingSource : public TileSource
    {
    public:
        explicit CountingSource(std::shared_ptr<TileSource> inner)
            : m_inner(std::move(inner))
        {
        }
        QImage fetchTile(const QString& url, const CancelCheck& cancelled) override
        {
            asked << url;
            return m_inner->fetchTile(url, cancelled);
        }
        QStringList asked;

    private:
        std::shared_ptr<TileSource> m_inner;
    };

    // Has to be set before the first drawing, because the lifetime is stored with the tiles
    // fetched then. An hour is far longer than the test runs.
    server.setTileHeaders("Cache-Control: max-age=3600\r\n");
    MapEngine map;
    prepare(map, 400, 400);
    HttpTileSource::Limits limits;
    auto counting = std::make_shared<CountingSource>(std::make_shared<HttpTileSource>(limits, cache));
    map.setTileSource(counting);
    map.SetCenter(kLat, kLon);
    map.DrawMap();
    const QImage first = map.picture();
    map.DrawMap();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(map.picture(), first);
    EXPECT_EQ(log.entries.count("result 1"), 2);
    // Two drawings of nine tiles ask 18 times, yet the server sees nine requests: the second
    // drawing is answered wholly from the cache.
    EXPECT_EQ(counting->asked.size(), 18);
    EXPECT_EQ(server.requests().size(), 9);
}

TEST_F(MapDraw, ASmallTileLeavesTheRestOfItsSquareWhite)
{
    server.setReply(1, FakeTileServer::Reply::SmallTile);
    MapEngine map;
    prepare(map, 200, 200);
    map.setMapZoom(0);
    map.SetCenter(kLat, kLon); // crop (178, 56): the first tile is the view's top-left
    map.DrawMap();
    ASSERT_FALSE(map.picture().isNull());
    // View pixel (10, 100) is mosaic pixel (188, 156). That is inside the first tile's 200 x 200
    // square but beyond the 100 x 100 picture served for it, so the white ground must show.
    EXPECT_EQ(map.picture().pixel(10, 100) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(MapDraw, JpegTilesAreDecoded)
{
    FakeTileServer jpegServer(FakeTileServer::Format::Jpeg);
    MapEngine map;
    prepare(map, 400, 400);
    const QString base = jpegServer.base();
    map.setServiceBaseProvider([base] { return base; });
    map.SetCenter(kLat, kLon);
    map.DrawMap();
    ASSERT_FALSE(map.picture().isNull());
    const QRgb got = map.picture().pixel(200, 200);
    const QRgb want = FakeTileServer::colourOf(1459, 11193);
    // JPEG is lossy even at full quality, so each channel may be off by a few steps; the exact
    // comparison is left to the PNG tests.
    EXPECT_NEAR(qRed(got), qRed(want), 3);
    EXPECT_NEAR(qGreen(got), qGreen(want), 3);
    EXPECT_NEAR(qBlue(got), qBlue(want), 3);
}

// A centre of (0, 0) counts as not set, and without points there is nothing to derive one from.
// Either missing input must still report a result of 0, and without asking for a tile.
TEST_F(MapDraw, NoPictureWithoutCentreOrRectangle)
{
    {
        MapEngine map; // centre (0, 0) and no points
        prepare(map, 400, 400);
        map.DrawMap();
        EXPECT_TRUE(map.picture().isNull());
    }
    {
        MapEngine map; // the container never set a rectangle
        map.setEvents(&log);
        map.SetCenter(kLat, kLon);
        map.DrawMap();
        EXPECT_TRUE(map.picture().isNull());
    }
    EXPECT_TRUE(server.requests().isEmpty());
    // Filtering leaves out corner notices, so only the two results, one per engine, are compared.
    EXPECT_EQ(log.entries.filter("result").join(','), "result 0,result 0");
}

// The pixels of the centre tile that differ from its colour. In a 400 x 400 view around the
// reference centre, tile (1459, 11193) covers view pixels (61..260, 22..221).
QRect ChangedArea(const QImage& picture, QRgb tile)
{
    QRect area;
    for (int y = 22; y <= 221; ++y)
        for (int x = 61; x <= 260; ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != (tile & 0xFFFFFF))
                area |= QRect(x, y, 1, 1);
    return area;
}

TEST_F(MapDraw, MarkersAreCentredOnTheirPointsAndKeepTheirColour)
{
    MapEngine map;
    prepare(map, 400, 400);
    map.setMarkerShape(2);
    map.setMarkerColor(0x000000FF); // red
    map.AddPoint(kLat, kLon, {});
    // Changing shape and colour after the point was added must not touch it: a point keeps the
    // settings in force when it was added.
    map.setMarkerShape(4);
    map.setMarkerColor(0x00FF0000);
    map.SetCenter(kLat, kLon);
    map.DrawMap();
    ASSERT_FALSE(map.picture().isNull());
    // The centre tile is (1459, 11193) and the centre lands at (200, 200).
    const QRect area = ChangedArea(map.picture(), FakeTileServer::colourOf(1459, 11193));
    // The 8 x 8 marker starts 4 pixels left of and above (200, 200), so it covers 196 to 203. Its
    // corner pixel, checked below, still shows the tile because the circle does not reach it.
    EXPECT_EQ(area, QRect(196, 196, 8, 8));
    // Marker colours hold red in the lowest byte, while picture pixels hold it in the highest of
    // the three: 0x0000FF goes in and 0xFF0000 comes out.
    EXPECT_EQ(map.picture().pixel(200, 200) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(map.picture().pixel(196, 196) & 0xFFFFFF, FakeTileServer::colourOf(1459, 11193) & 0xFFFFFF);
}

TEST_F(MapDraw, AWhiteMarkerShowsOnlyItsWhiteFigure)
{
    MapEngine map;
    prepare(map, 400, 400);
    map.setMarkerShape(5);
    map.setMarkerColor(0x00FFFFFF);
    map.AddPoint(kLat, kLon, {});
    map.SetCenter(kLat, kLon);
    map.DrawMap();
    const QImage& picture = map.picture();
    const QRect area = ChangedArea(picture, FakeTileServer::colourOf(1459, 11193));
    // The bitmap starts at (194, 195), half its size before (200, 200); the figure begins one
    // pixel further in on each axis.
    EXPECT_EQ(area, QRect(195, 196, 10, 8)); // the cross's figure inside its 12 x 10 bitmap
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = picture.pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0xFFFFFF || p == (FakeTileServer::colourOf(1459, 11193) & 0xFFFFFF));
        }
}

TEST_F(MapDraw, APointWithoutMarkerShowsItsLabelOnePixelRightAndBelow)
{
    if (QFontDatabase::families().isEmpty())
        GTEST_SKIP() << "no fonts for labels";
    MapEngine map;
    prepare(map, 400, 400);
    map.setMarkerShape(0);
    map.AddPoint(kLat, kLon, QStringLiteral("Summit"));
    map.SetCenter(kLat, kLon);
    map.DrawMap();
    const QRect area = ChangedArea(map.picture(), FakeTileServer::colourOf(1459, 11193));
    EXPECT_EQ(area.topLeft(), QPoint(201, 201));
    // The text's width depends on the installed font, so only a lower limit is checked. The
    // searched area ends at x 260, which cuts off longer labels.
    EXPECT_GT(area.width(), 20);
    bool black = false;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            black |= (map.picture().pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_TRUE(black);
}

// Where the red marker of a map was drawn, as the centre of its red pixels.
QPointF RedCentre(const QImage& picture)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == 0xFF0000) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

// A marker just across a zone border, or across the equator, is drawn where it belongs: the
// click conversion at its pixel gives its position back.
TEST_F(MapDraw, PointsAreProjectedOnTheCentresGrid)
{
    struct Case
    {
        double centreLat, centreLon, pointLat, pointLon;
    };
    // Projected in its own zone, a point across the border would get an easting some 500 km off
    // the map's. Across the equator the northing would jump by the 10,000 km that UTM adds in the
    // south. Either way the marker would fall outside the 1600 x 1200 m view.
    const Case cases[] = {
        {40.44162, -78.003, 40.44262, -77.997}, // point in zone 18, map in zone 17
        {40.44162, -77.997, 40.44062, -78.003}, // point in zone 17, map in zone 18
        {-33.86, 150.003, -33.861, 149.997},    // southern, across the border of 55 and 56
        {-0.001, 10.0, 0.0012, 10.001},         // southern map, point north of the equator
        {0.001, 10.0, -0.0012, 10.001},         // northern map, point south of the equator
    };
    for (const auto& c : cases) {
        MapEngine map;
        prepare(map, 800, 600);
        map.setMarkerShape(2);
        map.setMarkerColor(0x000000FF);
        map.AddPoint(c.pointLat, c.pointLon, {});
        map.SetCenter(c.centreLat, c.centreLon);
        map.DrawMap();
        ASSERT_FALSE(map.picture().isNull());
        const QPointF at = RedCentre(map.picture());
        ASSERT_GE(at.x(), 0) << "marker not drawn for " << c.pointLat << ", " << c.pointLon;
        log.entries.clear();
        map.rightButtonDown(qRound(at.x()), qRound(at.y()));
        ASSERT_EQ(log.entries, QStringList{"right"});
        // Within a few pixels of 2 m.
        EXPECT_NEAR(log.lastLatitude, c.pointLat, 8e-5) << c.pointLat << ", " << c.pointLon;
        EXPECT_NEAR(log.lastLongitude, c.pointLon, 8e-5) << c.pointLat << ", " << c.pointLon;
    }
}

TEST_F(MapDraw, ClicksAndCornersInBothHemispheres)
{
    // The last latitude is about 55 m south of the equator and the view reaches 300 m up from its
    // centre, so that map spans both hemispheres.
    for (double latitude : {kLat, -33.86, -0.0005}) {
        const double longitude = latitude < 0 ? 151.21 : kLon;
        MapEngine map;
        prepare(map, 400, 300);
        map.SetCenter(latitude, longitude);
        map.DrawMap();
        ASSERT_FALSE(map.picture().isNull());
        EXPECT_LT(map.lowLeftLatitude(), latitude);
        EXPECT_GT(map.upRightLatitude(), latitude);
        EXPECT_LT(map.lowLeftLongitude(), longitude);
        EXPECT_GT(map.upRightLongitude(), longitude);
        log.entries.clear();
        map.leftButtonDown(200, 150);
        ASSERT_EQ(log.entries, QStringList{"left"});
        // The click is at the middle of the view and must return the centre; 3e-5 degrees of
        // latitude is about 3.3 m, under two pixels.
        EXPECT_NEAR(log.lastLatitude, latitude, 3e-5);
        EXPECT_NEAR(log.lastLongitude, longitude, 3e-5);
    }
}

TEST_F(MapDraw, ClickRowsAndTheZoomOfTheMoment)
{
    MapEngine map;
    drawAerial(map, 200, 200, 0);

    auto click = [&](bool left, int x, int y) {
        log.entries.clear();
        left ? map.leftButtonDown(x, y) : map.rightButtonDown(x, y);
        return std::make_pair(log.lastLatitude, log.lastLongitude);
    };
    // The left button reports the same position for rows 0 and 1, and below for columns 0 and 1,
    // while the right button tells the two rows apart by a full pixel. The two conversions are not
    // interchangeable.
    EXPECT_EQ(click(true, 50, 0), click(true, 50, 1));
    const double onePixel = 1.0 / 111000; // [deg] of latitude for 1 m
    EXPECT_NEAR(click(false, 50, 0).first - click(false, 50, 1).first, onePixel, onePixel * 0.02);
    EXPECT_EQ(click(true, 0, 50), click(true, 1, 50));

    // Lower-left corner versus a click near it, at zoom 0 and then at zoom 2 without drawing.
    const auto near0 = click(false, 20, 180);
    // No drawing follows, so the corner stays that of the old map while clicks are scaled by the
    // new zoom. The click is 20 pixels above the lower edge: 20 m at 1 m per pixel, 80 m at 4 m
    // per pixel, hence the ratio of 4.
    map.setMapZoom(2);
    const auto near2 = click(false, 20, 180);
    const double d0 = near0.first - map.lowLeftLatitude();
    const double d2 = near2.first - map.lowLeftLatitude();
    EXPECT_NEAR(d2 / d0, 4.0, 0.01);
}

TEST_F(MapDraw, CornersOfASmallMapAreOneViewApart)
{
    MapEngine map;
    drawAerial(map, 200, 200, 0);
    const UtmPosition ll = LatLonToUtm(map.lowLeftLatitude(), map.lowLeftLongitude());
    const UtmPosition ur = LatLonToUtm(map.upRightLatitude(), map.upRightLongitude());
    // At 1 m per pixel the 200 columns span 200 m, but the 200 rows only 199 m, the distance from
    // the first row to the last.
    EXPECT_NEAR(ur.northing - ll.northing, 199.0, 1e-4);
    EXPECT_NEAR(ur.easting - ll.easting, 200.0, 1e-4);
}

TEST_F(MapDraw, CentreZeroTakesTheMeanOfThePoints)
{
    MapEngine map;
    prepare(map, 400, 400);
    map.setMarkerShape(0);
    map.AddPoint(40, -80, {});
    map.AddPoint(42, -78, {});
    // No centre is set, so the map is centred on (40 + 42) / 2 and (-80 - 78) / 2. The points
    // themselves lie far outside the view; the click at its middle reveals the centre used.
    map.DrawMap();
    ASSERT_FALSE(map.picture().isNull());
    map.leftButtonDown(200, 200);
    EXPECT_NEAR(log.lastLatitude, 41.0, 3e-5);
    EXPECT_NEAR(log.lastLongitude, -79.0, 3e-5);
}

// Counts how often a file name is asked for and supplies an empty one; the overwrite question is
// refused and not counted.
class NoDialog : public SaveFileQuestions
{
public:
    QString askSaveFileName() override
    {
        ++asked;
        return {};
    }
    bool confirmOverwrite(const QString&) override { return false; }
    int asked = 0;
};

TEST_F(MapDraw, SaveWithoutPictureShowsNoDialog)
{
    server.setReply(1, FakeTileServer::Reply::HtmlError);
    MapEngine map;
    prepare(map, 200, 200);
    map.SetCenter(kLat, kLon);
    NoDialog dialog;
    // Saves once before any drawing and once after a failed one, since both leave the engine
    // without a picture.
    map.SaveToFile(dialog);
    map.DrawMap();
    map.SaveToFile(dialog);
    EXPECT_EQ(dialog.asked, 0);
}

} // namespace
