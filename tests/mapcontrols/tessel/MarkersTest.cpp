/*
 * Covers the marker pictures and the state a MapEngine keeps about markers, points, zoom, style
 * and size. Markers are loaded by shape, recoloured from an OLE colour and drawn with their
 * background left out. The engine's setters ignore or adjust bad values instead of reporting them,
 * so the tests read each property back after setting it. Order matters in those tests: zoom limits
 * depend on the current style, and a point keeps the marker that was current when it was added.
 */
#include <gtest/gtest.h>

#include "mapcontrols/common/AnsiText.h"
#include "mapcontrols/tessel/MapEngine.h"
#include "mapcontrols/tessel/Markers.h"

using namespace mapcontrols::tessel;

namespace {

TEST(Markers, SizesAndBackground)
{
    // Indexed by shape, so it needs an entry for each shape below kMarkerShapeCount; shape 0 has
    // no picture.
    const QSize sizes[] = {{}, {4, 4}, {8, 8}, {13, 12}, {11, 10}, {12, 10}};
    for (int shape = 0; shape < kMarkerShapeCount; ++shape) {
        const QImage marker = LoadMarkerBitmap(shape, 0x000000FF);
        if (shape == 0) {
            EXPECT_TRUE(marker.isNull());
            continue;
        }
        EXPECT_EQ(marker.size(), sizes[shape]) << shape;
        // The mask drops the alpha byte, leaving the colour alone to be compared.
        EXPECT_EQ(GetTransparentColor(marker) & 0xFFFFFF, 0xFFFFFFu) << shape;
        int figure = 0;
        for (int y = 0; y < marker.height(); ++y)
            for (int x = 0; x < marker.width(); ++x)
                figure += (marker.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
        EXPECT_GT(figure, 0) << shape;
    }
    EXPECT_TRUE(LoadMarkerBitmap(6, 0).isNull());
    EXPECT_EQ(CreditMarkBitmap().size(), QSize(39, 12));
}

TEST(Markers, RecolouringRules)
{
    struct Case
    {
        quint32 oleColor;
        QRgb figure, background;
    };
    // OLE colours hold red in the lowest byte and QRgb holds blue there, so 0x00FF8080 becomes red
    // 0x80, green 0x80, blue 0xFF. A white figure needs another background, because the background
    // colour is what drawing treats as transparent.
    const Case cases[] = {
        {0x00FF8080, qRgb(0x80, 0x80, 0xFF), qRgb(255, 255, 255)}, // the default colour
        {0x000000FF, qRgb(255, 0, 0), qRgb(255, 255, 255)},
        {0x00FFFFFF, qRgb(255, 255, 255), qRgb(255, 0, 0)},  // white: white on red
        {0x80000002, qRgb(0, 0, 0x80), qRgb(255, 255, 255)}, // a system colour
    };
    for (const auto& c : cases) {
        const QImage marker = LoadMarkerBitmap(2, c.oleColor);
        // In the 8 x 8 disc, pixel (0, 0) lies outside the figure and (4, 4) inside it.
        EXPECT_EQ(marker.pixel(0, 0), c.background) << std::hex << c.oleColor;
        EXPECT_EQ(marker.pixel(4, 4), c.figure) << std::hex << c.oleColor;
        EXPECT_EQ(GetTransparentColor(marker), c.background);
    }
}

TEST(Markers, TransparentDrawingIsClipped)
{
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(qRgb(0, 128, 0));
    const QImage marker = LoadMarkerBitmap(2, 0x000000FF);
    // At (5, 6) in a 10 x 10 target, 5 columns and 4 rows of the marker are visible. Target pixel
    // (7, 6) shows marker pixel (2, 0).
    DrawTransparentBitmap(target, marker, 5, 6, GetTransparentColor(marker)); // half outside
    EXPECT_EQ(target.pixel(5, 6), qRgb(0, 128, 0));                           // the disc's cut corner stays transparent
    EXPECT_EQ(target.pixel(7, 6), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(9, 9), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(4, 9), qRgb(0, 128, 0));
}

TEST(MapProperties, PutRules)
{
    MapEngine map;
    EXPECT_EQ(map.mapZoom(), 1);
    EXPECT_EQ(map.mapStyle(), 0);
    EXPECT_EQ(map.markerShape(), 1);
    EXPECT_EQ(map.markerColor(), 0x00FF8080u);

    map.setMapZoom(4); // aerial: out of range is ignored
    EXPECT_EQ(map.mapZoom(), 1);
    // Zoom 0 has to be set first, so that the change of style below has something to correct.
    map.setMapZoom(0);
    EXPECT_EQ(map.mapZoom(), 0);
    map.setMapStyle(1); // topographic has no zoom 0
    EXPECT_EQ(map.mapZoom(), 1);
    // Going back to aerial does not bring the earlier zoom 0 back.
    map.setMapStyle(0);
    EXPECT_EQ(map.mapZoom(), 1);
    map.setMapStyle(2);
    EXPECT_EQ(map.mapStyle(), 0);
    map.setMapStyle(1);
    map.setMapZoom(3);
    EXPECT_EQ(map.mapZoom(), 3);
    // Starting from 3 tells this rule apart from the aerial one, which would have kept the 3.
    map.setMapZoom(0); // topographic: out of range stores 1
    EXPECT_EQ(map.mapZoom(), 1);
    map.setMapZoom(-7);
    EXPECT_EQ(map.mapZoom(), 1);

    map.setMarkerShape(5);
    map.setMarkerShape(6);
    map.setMarkerShape(-1);
    EXPECT_EQ(map.markerShape(), 5);
    // The system colour is kept as given, not resolved to RGB.
    map.setMarkerColor(0x80000005);
    EXPECT_EQ(map.markerColor(), 0x80000005u);
}

TEST(MapPoints, AddingDroppingAndCapacity)
{
    MapEngine map;
    // A zero latitude, a zero longitude or a NaN drops the point silently.
    map.AddPoint(0, -80, QStringLiteral("zero latitude"));
    map.AddPoint(40, 0, {});
    map.AddPoint(std::nan(""), -80, {});
    EXPECT_TRUE(map.points().empty());
    EXPECT_EQ(map.pointCapacity(), 10);
    // The eleventh point no longer fits the capacity of 10, which then becomes 20.
    for (int i = 1; i <= 11; ++i)
        map.AddPoint(40 + i * 0.001, -80, QStringLiteral("P%1").arg(i));
    EXPECT_EQ(map.points().size(), 11u);
    EXPECT_EQ(map.pointCapacity(), 20);
    map.ClearPoints();
    EXPECT_TRUE(map.points().empty());
    EXPECT_EQ(map.pointCapacity(), 0);
    // Clearing an empty list is harmless, and the next point starts again with a capacity of 10.
    map.ClearPoints();
    map.AddPoint(40, -80, {});
    EXPECT_EQ(map.pointCapacity(), 10);
}

TEST(MapPoints, MarkerAndNameFixedWhenAdded)
{
    MapEngine map;
    map.setMarkerShape(2);
    map.setMarkerColor(0x000000FF);
    map.AddPoint(40, -80, QStringLiteral("Caf\u00e9 \u20ac"));
    map.setMarkerShape(3);
    map.setMarkerColor(0x00FF0000);
    map.AddPoint(40, -80, QString(255, QLatin1Char('a')));
    // One byte too long: the point is still added, but its name is stored empty, not cut to 255.
    map.AddPoint(40, -80, QString(256, QLatin1Char('a')));
    map.AddPoint(40, -80, QStringLiteral("\u4e2d"));
    map.setMarkerShape(0);
    map.AddPoint(40, -80, QStringLiteral("no marker"));

    const auto& points = map.points();
    ASSERT_EQ(points.size(), 5u);
    // Still shape 2 in red, although shape and colour were changed after this point was added.
    EXPECT_EQ(points[0].marker.size(), QSize(8, 8));
    EXPECT_EQ(points[0].marker.pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(points[0].name, QStringLiteral("Caf\u00e9 \u20ac"));
    EXPECT_EQ(points[1].name.size(), 255);
    EXPECT_TRUE(points[2].name.isEmpty()); // does not fit in 255 bytes
    // A character the ANSI code page lacks turns into a question mark.
    EXPECT_EQ(points[3].name, QStringLiteral("?"));
    EXPECT_TRUE(points[4].marker.isNull());
    // A decomposed accent is composed before it is counted.
    EXPECT_EQ(mapcontrols::ansi::FromUnicode(QStringLiteral("e\u0301")), QByteArray("\xe9"));
}

TEST(PositionRect, SnappingRules)
{
    struct Case
    {
        PositionRect in, out;
        bool changed;
    };
    // Left and top stay put while right and bottom move. Widths are held between 200 and 2000 and
    // rounded up to a multiple of 4, so 301 becomes 304 and 2400 becomes 2000. Heights below 200
    // are raised to 200.
    const Case cases[] = {
        {{0, 0, 150, 300}, {0, 0, 200, 300}, true},  {{5, 5, 2405, 205}, {5, 5, 2005, 205}, true},
        {{0, 0, 301, 400}, {0, 0, 304, 400}, true},  {{0, 10, 400, 209}, {0, 10, 400, 210}, true},
        {{0, 0, 400, 199}, {0, 0, 400, 200}, true},  {{0, 0, 0, 0}, {0, 0, 200, 200}, true},
        {{3, 7, 403, 307}, {3, 7, 403, 307}, false}, {{0, 0, 2000, 2000}, {0, 0, 2000, 2000}, false},
    };
    for (const auto& c : cases) {
        // The rectangle is snapped in place, so each case works on a copy.
        PositionRect r = c.in;
        EXPECT_EQ(SnapPositionRect(r), c.changed);
        EXPECT_EQ(r, c.out);
    }
    MapEngine map;
    EXPECT_TRUE(map.setPositionRect({0, 0, 301, 150}));
    EXPECT_EQ(map.viewWidth(), 304);
    EXPECT_EQ(map.viewHeight(), 200);
}

} // namespace
