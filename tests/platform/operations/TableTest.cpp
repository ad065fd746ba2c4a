// Operations without an exact outside equivalent, against hand-computed tables on small
// images, and the rules every operation keeps (clipping, regions, the pixel limit).
#include <QPainterPath>
#include <gtest/gtest.h>

#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/operations/Operations.h"
#include "support/MagickOracle.h"

namespace {

using namespace platform::imaging::operations;

// Small pictures, many of them a single flat colour, go through the operations, and the pixels
// that come out are compared with values worked out beforehand. A flat picture has no differences
// between neighbours, so filters that respond to edges have one known answer on it. Where the
// exact pixels are not fixed, as with noise, halftone and drawn text, a property is checked
// instead: a range, a mean or an enclosing rectangle. An operation that refuses its input returns
// a null QImage, and the tests rely on that to tell a refusal from a result.
QImage Flat(QRgb colour, int w = 8, int h = 8)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so it has to be filled before its pixels are read.
    image.fill(colour);
    return image;
}

// 3 x 2: black, white, red / grey 100, grey 100, blue.
QImage SixPixels()
{
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb px[] = {qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(255, 0, 0),
                       qRgb(100, 100, 100), qRgb(100, 100, 100), qRgb(0, 0, 255)};
    // The index runs row by row: i = 4 lands at column 4 % 3 = 1 in row 4 / 3 = 1, the second grey
    // pixel.
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, px[i]);
    return image;
}

TEST(OperationsTable, HistogramCountsByHand)
{
    const QImage image = SixPixels();
    const struct
    {
        HistogramChannel channel;
        // Master adds up the three channels, so its counts total 6 pixels x 3 = 18. Level 0 occurs
        // three times in black and twice each in red and blue, which makes 7. In a single channel
        // the counts total 6.
        std::map<int, qint64> counts; // every level not named counts 0
    } cases[] = {
        {HistogramChannel::Master, {{0, 7}, {255, 5}, {100, 6}}},
        {HistogramChannel::Red, {{0, 2}, {255, 2}, {100, 2}}},
        {HistogramChannel::Green, {{0, 3}, {255, 1}, {100, 2}}},
        {HistogramChannel::Blue, {{0, 2}, {255, 2}, {100, 2}}},
    };
    for (const auto& c : cases) {
        const auto counts = Histogram(image, c.channel);
        for (int level = 0; level < 256; ++level) {
            const auto it = c.counts.find(level);
            EXPECT_EQ(counts[size_t(level)], it == c.counts.end() ? 0 : it->second) << level;
        }
    }
    // Six pixels but five colours, since the grey occurs twice.
    EXPECT_EQ(CountUniqueColors(image), 5);
    // A null image must give empty counts rather than be read.
    EXPECT_EQ(Histogram(QImage(), HistogramChannel::Master)[0], 0);
}

TEST(OperationsTable, PointEffectsByHand)
{
    // Both bounds of IntensityDetect belong to the range, so 150 turns white for 50 to 150. With 2
    // levels Posterize splits each channel between 127 and 128: (127, 128, 200) becomes (0, 255,
    // 255).
    const struct
    {
        const char* name;
        std::function<QImage(const QImage&)> op;
        // Fills the whole picture, so every neighbour a filter reads is equal. Laplacian weights
        // then cancel to 0, Emboss is left with its middle grey of 128, and Sharpen has nothing to
        // strengthen.
        QRgb in;
        // For the contrast of -1000 each channel falls to the mean of the picture's values, (10 +
        // 200 + 90) / 3 = 100.
        QRgb out;
    } cases[] = {
        {"intensity inside", [](const QImage& i) { return IntensityDetect(i, 50, 150); }, qRgb(100, 100, 100),
         qRgb(255, 255, 255)},
        {"intensity below", [](const QImage& i) { return IntensityDetect(i, 50, 150); }, qRgb(20, 40, 60),
         qRgb(0, 0, 0)},
        {"intensity on the bound", [](const QImage& i) { return IntensityDetect(i, 50, 150); }, qRgb(150, 150, 150),
         qRgb(255, 255, 255)},
        {"posterize 2", [](const QImage& i) { return Posterize(i, 2); }, qRgb(127, 128, 200), qRgb(0, 255, 255)},
        {"emboss of a flat picture", [](const QImage& i) { return Emboss(i, 45, 500); }, qRgb(10, 200, 90),
         qRgb(128, 128, 128)},
        {"sharpen 0", [](const QImage& i) { return Sharpen(i, 0); }, qRgb(10, 200, 90), qRgb(10, 200, 90)},
        {"sharpen a flat picture", [](const QImage& i) { return Sharpen(i, 800); }, qRgb(10, 200, 90),
         qRgb(10, 200, 90)},
        {"fill", [](const QImage& i) { return Fill(i, qRgb(1, 2, 3)); }, qRgb(10, 200, 90), qRgb(1, 2, 3)},
        {"histogram contrast 0", [](const QImage& i) { return HistogramContrast(i, 0); }, qRgb(10, 200, 90),
         qRgb(10, 200, 90)},
        {"histogram contrast flat", [](const QImage& i) { return HistogramContrast(i, -1000); }, qRgb(10, 200, 90),
         qRgb(100, 100, 100)},
        {"laplacian of a flat picture", [](const QImage& i) { return SpatialFilter(i, Laplacian8); }, qRgb(10, 200, 90),
         qRgb(0, 0, 0)},
        {"noise 0", [](const QImage& i) { return AddNoise(i, 0, 0); }, qRgb(10, 200, 90), qRgb(10, 200, 90)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage out = c.op(Flat(c.in));
        ASSERT_FALSE(out.isNull());
        // The pixel lies three away from the nearest border, so a small filter window around it
        // stays inside the picture.
        EXPECT_EQ(out.pixel(3, 3), c.out);
    }
}

TEST(OperationsTable, MosaicTilesHoldTheirMean)
{
    // Columns 0..7 with red = 10 * x: tiles of 4 give means 15 and 55.
    QImage image(8, 2, QImage::Format_RGB32);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 2; ++y)
            image.setPixel(x, y, qRgb(10 * x, 0, 0));
    // The picture is only 2 rows high, so each tile covers 4 x 2 pixels. The mean has to be taken
    // over the pixels that exist; counting the two missing rows as 0 would halve the 15.
    const QImage out = Mosaic(image, 4);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(qRed(out.pixel(x, 1)), x < 4 ? 15 : 55) << x;
}

TEST(OperationsTable, NoiseStaysWithinItsRangeAndRepeats)
{
    const QImage flat = Flat(qRgb(128, 128, 128), 64, 64);
    const QImage noisy = AddNoise(flat, 100, 1, 7);
    // Collects the largest deviation over all 4096 pixels, for the two bounds checked after the
    // loops.
    int largest = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            largest = std::max(largest, std::abs(qRed(noisy.pixel(x, y)) - 128));
            EXPECT_EQ(qGreen(noisy.pixel(x, y)), 128) << "only red gets noise";
        }
    EXPECT_LE(largest, 26);
    // Without a lower bound, an operation that added no noise would pass too.
    EXPECT_GT(largest, 15);
    // The same arguments must give the same picture, so the noise may not depend on the clock or
    // on a generator shared with earlier calls.
    EXPECT_EQ(noisy, AddNoise(flat, 100, 1, 7));
}

TEST(OperationsTable, HalftoneKeepsTheMeanGrey)
{
    for (int level : {40, 128, 200}) {
        for (int angle : {0, 4500}) {
            const QImage out = Halftone(Flat(qRgb(level, level, level), 64, 64), angle);
            ASSERT_EQ(out.format(), QImage::Format_Mono);
            qint64 white = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    white += out.pixel(x, y) == qRgb(255, 255, 255);
            // The picture has 64 x 64 = 4096 pixels. Level 128 asks for a white share of 128 / 255
            // = 0.502, and the margin of 0.04 allows about 1893 to 2219 white pixels. The dots
            // need not divide the picture evenly, so an exact share cannot be asked for.
            EXPECT_NEAR(double(white) / 4096.0, level / 255.0, 0.04) << level << " at " << angle;
        }
    }
}

TEST(OperationsTable, ColourResolutionLimitsTheColours)
{
    const QImage picture = oracle::Speckled(100, 80);
    for (int bits : {1, 2, 4, 8}) {
        for (auto palette : {PaletteChoice::Fixed, PaletteChoice::Optimized, PaletteChoice::Grey}) {
            for (auto dither : {DitherChoice::None, DitherChoice::Diffuse, DitherChoice::Ordered}) {
                const QImage out = ChangeColorResolution(picture, bits, palette, dither);
                ASSERT_FALSE(out.isNull());
                // QImage has no format with 2 or 4 bits per pixel, so those results are stored
                // with 8. The depth therefore does not show the limit, and the colours are counted
                // as well: at most 2, 4, 16 or 256.
                EXPECT_EQ(out.depth(), bits == 1 ? 1 : 8);
                EXPECT_LE(CountUniqueColors(out), 1 << bits) << bits;
            }
        }
    }
    // With 24 bits there is no palette, and the result is a plain RGB image.
    EXPECT_EQ(ChangeColorResolution(picture, 24, PaletteChoice::Fixed, DitherChoice::None).format(),
              QImage::Format_RGB888);
    // A depth that is not supported gives a null image rather than the nearest one that is.
    EXPECT_TRUE(ChangeColorResolution(picture, 3, PaletteChoice::Fixed, DitherChoice::None).isNull());
}

TEST(OperationsTable, ContourMarksEdgesOnly)
{
    QImage image = Flat(qRgb(0, 0, 0), 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    // The step lies between columns 7 and 8, and the pixels on both sides of it are outlined, so
    // the line is two pixels wide. All else turns white, including the half that was black.
    const QImage out = ContourFill(image, 60, 0);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(out.pixel(x, 5), (x == 7 || x == 8) ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x;
}

// A bright square in the middle of a dark picture: each direction keeps only the square's
// sides that brighten that way; a maximum error of 0 keeps them all.
TEST(OperationsTable, ContourKeepsTheEdgesOfTheAskedDirection)
{
    QImage image = Flat(qRgb(0, 0, 0), 24, 24);
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    const auto black = [](const QImage& out, int x, int y) { return out.pixel(x, y) == qRgb(0, 0, 0); };
    struct Case
    {
        // The cases go round in quarter turns of 64. Direction 0 keeps the side that brightens
        // towards the right, 64 downwards, 128 towards the left and 192 upwards. For a bright
        // square these are its left, top, right and bottom sides.
        int direction, maxError;
        bool left, right, top, bottom; // the middle of each side outlined
    };
    const Case cases[] = {{0, 0, true, true, true, true},
                          {0, 16, true, false, false, false},
                          {128, 16, false, true, false, false},
                          {64, 16, false, false, true, false},
                          {192, 16, false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " error " << c.maxError);
        const QImage out = ContourFill(image, 60, 0, c.direction, c.maxError);
        // The square covers 8 to 15 both ways, so 7 and 16 are the dark pixels just outside it.
        // Reading at 12 stays clear of the corners, where two directions meet.
        EXPECT_EQ(black(out, 7, 12), c.left);
        EXPECT_EQ(black(out, 16, 12), c.right);
        EXPECT_EQ(black(out, 12, 7), c.top);
        EXPECT_EQ(black(out, 12, 16), c.bottom);
        EXPECT_FALSE(black(out, 2, 2)) << "flat parts stay white";
    }
}

TEST(OperationsTable, ShearGrowsTheCanvasWithinItsRange)
{
    const QImage image = Flat(qRgb(200, 0, 0), 40, 20);
    // At 45 degrees each row shifts by one pixel more than the one before, so a height of 20 adds
    // 20 columns to the 40.
    const QImage out = Shear(image, 4500, true, qRgb(0, 0, 255));
    EXPECT_EQ(out.size(), QSize(60, 20));
    EXPECT_EQ(out.pixel(1, 18), qRgb(0, 0, 255)) << "an uncovered corner takes the fill";
    // A vertical shear moves columns up or down, so the width stays as it was. The negative angle
    // is within the range.
    EXPECT_EQ(Shear(image, -2000, false, 0).width(), 40);
    // The angle is in hundredths of a degree, and one step beyond 45 degrees is refused rather
    // than clamped.
    EXPECT_TRUE(Shear(image, 4501, true, 0).isNull());
}

TEST(OperationsTable, CombineKeepsInsideBothImagesAndTheRegion)
{
    const QImage dest = Flat(qRgb(10, 10, 10), 10, 10), source = Flat(qRgb(200, 0, 0), 4, 4);
    const struct
    {
        QRect target;
        QPoint origin;
        // The destination pixel at (x, y) takes the source pixel at origin + (x, y) - target's
        // corner, provided both exist. From origin (2, 3) a 4 x 4 source has 2 columns and 1 row
        // left, hence {0, 0, 2, 1}. With origin (-3, -3) the source's first pixel lands at (3, 3).
        QRect changed; // exactly these pixels take the source
    } cases[] = {
        {{2, 2, 4, 4}, {0, 0}, {2, 2, 4, 4}},
        {{8, 8, 4, 4}, {0, 0}, {8, 8, 2, 2}},     // past the destination's corner
        {{-2, -2, 4, 4}, {0, 0}, {0, 0, 2, 2}},   // before it
        {{0, 0, 10, 10}, {2, 3}, {0, 0, 2, 1}},   // past the source's end
        {{0, 0, 10, 10}, {-3, -3}, {3, 3, 4, 4}}, // source origin outside the source
        {{20, 20, 4, 4}, {0, 0}, {}},
    };
    for (const auto& c : cases) {
        // All 100 pixels are checked, so a write outside the expected rectangle fails just like a
        // missing one.
        const QImage out = Combine(dest, c.target, source, c.origin, CombineMode::Replace);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(out.pixel(x, y), c.changed.contains(x, y) ? qRgb(200, 0, 0) : qRgb(10, 10, 10))
                    << x << "," << y;
    }
    QPainterPath region;
    // The rectangle lies on whole pixels, so no pixel is only partly covered by the region.
    region.addRect(QRectF(3, 3, 2, 2));
    // Inside the region the blue becomes 10 + 90 = 100, while red and green gain 0 and stay at 10.
    const QImage limited = Combine(dest, dest.rect(), Flat(qRgb(0, 0, 90), 10, 10), {0, 0}, CombineMode::Add, region);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(limited.pixel(x, y), QRect(3, 3, 2, 2).contains(x, y) ? qRgb(10, 10, 100) : qRgb(10, 10, 10));
}

TEST(OperationsTable, RegionLimitsAnOperation)
{
    const QImage picture = oracle::Speckled();
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(10, 8, 30, 20));
    // The untouched picture goes first and the changed one second. Pixels inside the path come
    // from the second, those outside from the first.
    const QImage out = LimitToRegion(picture, Invert(picture), ellipse);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Pixels the outline crosses are the rasteriser's to decide; the others are not.
            const bool inside = ellipse.contains(QRectF(x, y, 1, 1));
            if (inside || !ellipse.intersects(QRectF(x, y, 1, 1))) {
                EXPECT_EQ(out.pixel(x, y), inside ? Invert(picture).pixel(x, y) : picture.pixel(x, y)) << x << "," << y;
            }
        }
}

TEST(OperationsTable, TextIsDrawnWhereItsBoxSays)
{
    TextStamp stamp;
    stamp.text = QStringLiteral("Jul 04,2003  3:05:09 PM");
    stamp.bold = true;
    const QSize size = TextSize(stamp);
    // The size depends on the fonts of the machine, so only loose lower bounds are set.
    EXPECT_GT(size.width(), 100);
    EXPECT_GE(size.height(), 24);
    const QImage image = Flat(qRgb(0, 0, 0), 400, 100);
    // Leaves a margin of 10 pixels at the right and at the bottom, whatever size the text turns
    // out to have.
    const QPoint at(400 - (size.width() + 10), 100 - (size.height() + 10));
    const QImage out = DrawText(image, stamp, at);
    // Starts as a null rectangle. Uniting it with each red pixel grows it into the smallest
    // rectangle round the drawn text.
    QRect red;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            if (qRed(out.pixel(x, y)) > 128 && qGreen(out.pixel(x, y)) < 64)
                red |= QRect(x, y, 1, 1);
    // Also fails when nothing red was drawn, because contains is false for a null rectangle.
    EXPECT_TRUE(QRect(at, size).contains(red));
    // The box ends at column 389, so the last character must come within 3 columns of it. The
    // bottom bound is looser, as the box keeps room below the letters.
    EXPECT_GE(red.right(), 400 - 10 - 4);
    EXPECT_GE(red.bottom(), 100 - 10 - 10);
}

TEST(OperationsTable, NothingIsMadeBeyondThePixelLimit)
{
    const QImage small = Flat(qRgb(1, 2, 3), 4, 4);
    // That would be 400 million pixels, or 1.6 GB at 4 bytes each. Both methods must refuse it,
    // though the source has only 16 pixels.
    EXPECT_TRUE(Resize(small, 20000, 20000, ResizeMethod::Bicubic).isNull());
    EXPECT_TRUE(Resize(small, 20000, 20000, ResizeMethod::Nearest).isNull());
    EXPECT_FALSE(platform::imaging::CheckPixelBudget(20000, 20000));
    EXPECT_TRUE(MedianFilter(small, 4).isNull()) << "an even window is refused";
    // The rectangle misses the 4 x 4 picture completely, so nothing is left to return.
    EXPECT_TRUE(Trim(small, QRect(10, 10, 3, 3)).isNull());
    EXPECT_TRUE(BinaryFilter(small, 99).isNull());
}

} // namespace
