/*
 * Remaps pixel values for tone, noise and edge effects. The tone effects come down to a single
 * curve: its parameters come from the arguments or the image's Master histogram, curveTable
 * samples it at the 256 byte values, and ApplyChannelTable applies it. Intensity detection, noise
 * and outlines need more than a table lookup, so they walk the rows themselves on a 32-bit working
 * image and hand it to BackTo with the input's format.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "platform/imaging/operations/Operations.h"
#include "platform/imaging/operations/PixelWork.h"

namespace platform::imaging::operations {

using namespace detail;

namespace {

int intensity(QRgb c)
{
    // The weights add up to 1000 and the 500 rounds to nearest: white stays 255, pure red gives
    // 76745 / 1000 = 76.
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) + 500) / 1000;
}

// The contrast factor of an amount, the same curve as ChangeContrast's.
double contrastFactor(int amount)
{
    const int a = std::clamp(amount, -1000, 1000);
    // Amount -500 gives 0.5 and 500 gives 2. The lower limit on the divisor keeps an amount of
    // 1000 from dividing by zero.
    return a <= 0 ? (1000.0 + a) / 1000.0 : 1000.0 / std::max(1000.0 - a, 1.0);
}

// Fractions are cut off here, so each curve has to round for itself; values outside 0 to 255 are
// left to ClampByte.
std::array<uchar, 256> curveTable(const auto& curve)
{
    std::array<uchar, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uchar(ClampByte(int(curve(i))));
    return table;
}

} // namespace

QImage Posterize(const QImage& image, int levels)
{
    const int steps = std::clamp(levels, 2, 64) - 1;
    return ApplyChannelTable(image, curveTable([steps](int i) {
                                 // Picks the nearest of steps + 1 levels, then spreads them over
                                 // the byte range: with 4 levels steps is 3, and 100 becomes level
                                 // 1, value 85.
                                 const double level = std::floor(i * steps / 255.0 + 0.5);
                                 return std::floor(level * 255.0 / steps + 0.5);
                             }));
}

QImage StretchIntensity(const QImage& image)
{
    const auto counts = Histogram(image, HistogramChannel::Master);
    const auto low = std::find_if(counts.begin(), counts.end(), [](qint64 c) { return c > 0; });
    const auto high = std::find_if(counts.rbegin(), counts.rend(), [](qint64 c) { return c > 0; });
    if (image.isNull() || low == counts.end())
        return {};
    const int min = int(low - counts.begin()), max = 255 - int(high - counts.rbegin());
    // A single value leaves no span to stretch and would divide by zero below.
    if (max <= min)
        return image.copy();
    return ApplyChannelTable(image,
                             curveTable([min, max](int i) { return std::lround((i - min) * 255.0 / (max - min)); }));
}

QImage IntensityDetect(const QImage& image, int low, int high)
{
    QImage result = WorkCopy(image);
    if (result.isNull())
        return {};
    for (int y = 0; y < result.height(); ++y) {
        QRgb* px = Row(result, y);
        for (int x = 0; x < result.width(); ++x) {
            const int i = intensity(px[x]);
            px[x] = i >= low && i <= high ? qRgba(255, 255, 255, qAlpha(px[x])) : qRgba(0, 0, 0, qAlpha(px[x]));
        }
    }
    return BackTo(image.format(), result);
}

QImage HistogramContrast(const QImage& image, int amount)
{
    const auto counts = Histogram(image, HistogramChannel::Master);
    qint64 total = 0, sum = 0;
    for (int i = 0; i < 256; ++i) {
        total += counts[size_t(i)];
        sum += counts[size_t(i)] * i;
    }
    if (total == 0)
        return {};
    const double mean = double(sum) / double(total), factor = contrastFactor(amount);
    // Scales the distance from the mean: with mean 100 and amount 500 the factor is 2, and 130
    // becomes 160.
    return ApplyChannelTable(image,
                             curveTable([mean, factor](int i) { return std::lround((i - mean) * factor + mean); }));
}

QImage AddNoise(const QImage& image, int range, int channel, std::uint32_t seed)
{
    QImage result = WorkCopy(image);
    if (result.isNull() || channel < 0 || channel > 3)
        return {};
    const int spread = int(std::lround(std::clamp(range, 0, 1000) * 255 / 1000.0));
    // One generator serves the whole image in row order, so splitting or reordering the loops
    // would change the noise of a given seed.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-spread, spread);
    const bool grey = image.format() == QImage::Format_Grayscale8;
    for (int y = 0; y < result.height(); ++y) {
        QRgb* px = Row(result, y);
        for (int x = 0; x < result.width(); ++x) {
            int c[3] = {qRed(px[x]), qGreen(px[x]), qBlue(px[x])};
            if (grey) {
                // One draw shared by all three keeps the pixel grey; channel does not matter here.
                c[0] = c[1] = c[2] = ClampByte(c[0] + noise(random));
            } else {
                for (int k = 0; k < 3; ++k)
                    if (channel == 0 || channel == k + 1)
                        c[k] = ClampByte(c[k] + noise(random));
            }
            px[x] = qRgba(c[0], c[1], c[2], qAlpha(px[x]));
        }
    }
    return BackTo(image.format(), result);
}

namespace {

// Whether the gradient (gx, gy) points within maxError of direction (256 steps a turn).
bool withinDirection(int gx, int gy, int direction, int maxError)
{
    if (maxError <= 0)
        return true;
    // atan2 gives -128 to 128 steps and the mask wraps the negative ones: straight up, -64,
    // becomes 192.
    const int steps = int(std::lround(std::atan2(double(gy), double(gx)) * 128.0 / M_PI)) & 255;
    const int apart = std::abs(steps - (direction & 255));
    // The shorter way round the circle: 250 and 5 are 245 apart one way, 11 the other.
    return std::min(apart, 256 - apart) <= maxError;
}

} // namespace

QImage ContourFill(const QImage& image, int threshold, int option, int direction, int maxError)
{
    const QImage grey = Grayscale(image);
    QImage result = option == 1 ? WorkCopy(image) : NewImage(image.size(), QImage::Format_RGB32);
    if (grey.isNull() || result.isNull())
        return {};
    if (option != 1)
        result.fill(Qt::white);
    const int w = grey.width(), h = grey.height();
    // Positions past the border repeat the edge pixel, so the border itself does not count as an
    // edge.
    const auto at = [&grey, w, h](int x, int y) {
        return int(grey.constScanLine(std::clamp(y, 0, h - 1))[std::clamp(x, 0, w - 1)]);
    };
    for (int y = 0; y < h; ++y) {
        QRgb* out = Row(result, y);
        for (int x = 0; x < w; ++x) {
            const int gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) - 2 * at(x - 1, y)
                - at(x - 1, y + 1);
            const int gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) - 2 * at(x, y - 1)
                - at(x + 1, y - 1);
            // A straight edge from 0 to 255 gives a gradient of 1020; dividing by 4 brings it to
            // 255, the top of the threshold's range.
            if (std::sqrt(double(gx * gx + gy * gy)) / 4.0 > threshold && withinDirection(gx, gy, direction, maxError))
                out[x] = qRgba(0, 0, 0, qAlpha(out[x]));
        }
    }
    return BackTo(image.format(), result);
}

} // namespace platform::imaging::operations
