// Where child windows go in the MDI area: kept inside, opened in a cascade, tiled.
#include <gtest/gtest.h>

#include "trailbook/window/MdiGeometry.h"

using namespace trailbook::mdigeometry;

namespace {

const QRect kArea(0, 0, 600, 400);

TEST(MdiGeometry, KeepInsideMovesThenShrinksButNeverBelowTheMinimum)
{
    struct Case
    {
        QRect window;
        QSize minimum;
        QRect expected;
    };
    const Case cases[] = {
        {{10, 10, 200, 100}, {50, 50}, {10, 10, 200, 100}},     // inside: unchanged
        {{500, 350, 200, 100}, {50, 50}, {400, 300, 200, 100}}, // sticks out right and below: moved in
        {{-30, -5, 200, 100}, {50, 50}, {0, 0, 200, 100}},      // above and left: moved in
        {{100, 50, 700, 500}, {50, 50}, {0, 0, 600, 400}},      // larger than the area: fills it
        {{100, 50, 700, 500}, {650, 80}, {0, 0, 650, 400}},     // the minimum wins: top-left in view
        {{20, 20, 100, 100}, {300, 300}, {20, 20, 300, 300}},   // below its minimum: grown to it
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepInside(c.window, kArea, c.minimum), c.expected) << c.window.x() << "," << c.window.y();
}

TEST(MdiGeometry, NewWindowsCascadeInsideTheArea)
{
    EXPECT_EQ(PlaceNew({300, 200}, 0, 25, kArea, {50, 50}), QRect(0, 0, 300, 200));
    EXPECT_EQ(PlaceNew({300, 200}, 2, 25, kArea, {50, 50}), QRect(50, 50, 300, 200));
    // Too far down the cascade: back to the corner rather than onto the window before.
    EXPECT_EQ(PlaceNew({300, 200}, 9, 25, kArea, {50, 50}), QRect(0, 0, 300, 200));
    // Larger than the area: shrunk to it.
    EXPECT_EQ(PlaceNew({800, 500}, 1, 25, kArea, {50, 50}), QRect(0, 0, 600, 400));
}

TEST(MdiGeometry, TilesShareTheAreaAndKeepEachMinimum)
{
    EXPECT_EQ(Tile({{50, 50}, {50, 50}, {50, 50}}, kArea, Qt::Horizontal),
              (QList<QRect>{{0, 0, 200, 400}, {200, 0, 200, 400}, {400, 0, 200, 400}}));
    EXPECT_EQ(Tile({{50, 50}, {50, 50}}, kArea, Qt::Vertical), (QList<QRect>{{0, 0, 600, 200}, {0, 200, 600, 200}}));
    // Too narrow for three side by side: each keeps its minimum, overlapping, all inside.
    EXPECT_EQ(Tile({{250, 50}, {250, 50}, {100, 50}}, kArea, Qt::Horizontal),
              (QList<QRect>{{0, 0, 250, 400}, {200, 0, 250, 400}, {400, 0, 200, 400}}));
    EXPECT_EQ(Tile({{250, 50}, {250, 50}, {250, 50}}, kArea, Qt::Horizontal).last(), QRect(350, 0, 250, 400));
}

} // namespace
