// Each operation with an ImageMagick equivalent against convert's answer on the same picture:
// exact (tolerance 0) where the arithmetic is the same, within a stated tolerance where
// rounding differs.
#include <functional>
#include <gtest/gtest.h>

#include "platform/imaging/operations/Operations.h"
#include "support/MagickOracle.h"

namespace {

using namespace platform::imaging::operations;

// The kit's kernels are applied as written (correlation); convert's Convolve turns its kernel
// half round, so it is given the kernel reversed.
QString ConvolveArgument(int code)
{
    // Reading the nine weights backwards is the same as turning the kernel by 180 degrees: the
    // first corner changes places with the last, and the centre weight stays where it is.
    const auto k = SpatialKernel(code);
    QStringList weights;
    for (auto it = k.rbegin(); it != k.rend(); ++it)
        weights << QString::number(*it);
    return QStringLiteral("3x3: ") + weights.join(',');
}

struct OracleCase
{
    const char* name;
    std::function<QImage(const QImage&)> ours;
    QStringList theirs;
    // The largest difference allowed at any place in the picture. It is 1 for the operations whose
    // results are rounded from a mean, a power or a weighted sum.
    int tolerance;
};

// The bar separates the arguments because some of them, such as "3x1: 1,1,1", contain spaces and
// commas themselves.
QStringList Args(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char('|'));
}

TEST(OperationsOracle, EqualConvertOnASpeckledPicture)
{
    // Angles are in hundredths of a degree, so 9000 stands for 90, and gamma is in hundredths, so
    // 150 stands for 1.5. A QRect(10, 20, 30, 15) is written 30x15+10+20 for convert, and +repage
    // drops the offset that a crop would otherwise keep. The +dither turns dithering off, which
    // would spread posterize's error over neighbouring pixels. In the diagonal kernel, "-" marks
    // cells that take no part.
    const OracleCase cases[] = {
        {"rotate 90", [](const QImage& i) { return Rotate(i, 9000, true, 0); }, Args("-rotate|90"), 0},
        {"rotate 180", [](const QImage& i) { return Rotate(i, 18000, true, 0); }, Args("-rotate|180"), 0},
        {"rotate 270", [](const QImage& i) { return Rotate(i, 27000, true, 0); }, Args("-rotate|270"), 0},
        {"flip", Flip, Args("-flip"), 0},
        {"mirror", Mirror, Args("-flop"), 0},
        {"invert", Invert, Args("-negate"), 0},
        {"trim", [](const QImage& i) { return Trim(i, QRect(10, 20, 30, 15)); }, Args("-crop|30x15+10+20|+repage"), 0},
        {"trim past the edge", [](const QImage& i) { return Trim(i, QRect(50, 40, 30, 30)); },
         Args("-crop|30x30+50+40|+repage"), 0},
        {"median 3", [](const QImage& i) { return MedianFilter(i, 3); }, Args("-statistic|Median|3x3"), 0},
        {"median 5", [](const QImage& i) { return MedianFilter(i, 5); }, Args("-statistic|Median|5x5"), 0},
        {"erode omni", [](const QImage& i) { return BinaryFilter(i, ErodeOmni); }, Args("-morphology|Erode|Square:1"),
         0},
        {"erode across", [](const QImage& i) { return BinaryFilter(i, ErodeHorizontal); },
         Args("-morphology|Erode|3x1: 1,1,1"), 0},
        {"dilate down", [](const QImage& i) { return BinaryFilter(i, DilateVertical); },
         Args("-morphology|Dilate|1x3: 1,1,1"), 0},
        {"dilate diagonal", [](const QImage& i) { return BinaryFilter(i, DilateDiagonal); },
         Args("-morphology|Dilate|3x3: 1,-,1 -,1,- 1,-,1"), 0},
        {"posterize 4", [](const QImage& i) { return Posterize(i, 4); }, Args("+dither|-posterize|4"), 0},
        {"average 3", [](const QImage& i) { return AverageFilter(i, 3); }, Args("-statistic|Mean|3x3"), 1},
        {"average 7", [](const QImage& i) { return AverageFilter(i, 7); }, Args("-statistic|Mean|7x7"), 1},
        {"gamma 1.5", [](const QImage& i) { return GammaCorrect(i, 150); }, Args("-gamma|1.5"), 1},
        {"grayscale", Grayscale, Args("-grayscale|Rec601Luma"), 1},
        {"stretch", StretchIntensity, Args("-auto-level"), 1},
    };
    const QImage picture = oracle::Speckled();
    for (const OracleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage ours = c.ours(picture);
        ASSERT_FALSE(ours.isNull());
        const int difference = oracle::LargestDifference(ours, oracle::Convert({picture}, c.theirs));
        // Pictures of different sizes give a negative difference, which would pass the upper bound
        // below, so it is ruled out first.
        EXPECT_GE(difference, 0) << "sizes differ";
        EXPECT_LE(difference, c.tolerance);
    }
}

TEST(OperationsOracle, EverySpatialKernelEqualsConvertsConvolution)
{
    const QImage picture = oracle::Speckled();
    // The range includes codes that have no kernel. For those SpatialFilter must return a null
    // image rather than an unfiltered copy.
    for (int code = 0; code < 64; ++code) {
        bool known = false;
        SpatialKernel(code, &known);
        if (!known) {
            EXPECT_TRUE(SpatialFilter(picture, code).isNull()) << code;
            continue;
        }
        SCOPED_TRACE(code);
        // A scale of 1 leaves the weights as they are instead of normalising them. The kernel is
        // passed as its own list entry, so it does not go through Args.
        const QImage theirs = oracle::Convert(
            {picture}, {"-define", "convolve:scale=1", "-morphology", "Convolve", ConvolveArgument(code)});
        // Asking for exactly 0 also catches a difference in size, which would be negative.
        EXPECT_EQ(oracle::LargestDifference(SpatialFilter(picture, code), theirs), 0);
    }
}

TEST(OperationsOracle, CombineAddEqualsComposePlus)
{
    // The second picture is mirrored so that different pixels meet. The plus method stops at 255,
    // so a sum such as 200 + 100 has to give 255 and not wrap round to 44.
    const QImage a = oracle::Speckled(), b = Mirror(oracle::Speckled());
    const QImage ours = Combine(a, a.rect(), b, QPoint(0, 0), CombineMode::Add);
    EXPECT_EQ(oracle::LargestDifference(ours, oracle::Convert({a, b}, Args("-compose|plus|-composite"))), 0);
}

TEST(OperationsOracle, UniqueColoursEqualIdentify)
{
    // Posterizing to 3 levels leaves at most 3 x 3 x 3 = 27 colours, so both a small count and the
    // larger counts of the untouched pictures are compared.
    for (const QImage& picture : {oracle::Speckled(), Posterize(oracle::Speckled(), 3), oracle::Speckled(200, 150)}) {
        // Compared as text, so an answer from identify that is not a plain number fails as well.
        EXPECT_EQ(QString::number(CountUniqueColors(picture)), oracle::Identify(picture, "%k"));
    }
}

} // namespace
