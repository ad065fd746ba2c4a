/*
 * Smooths, sharpens, embosses and tiles images from groups of neighbouring pixels. The mean and
 * median filters share windowFilter, which checks the size, keeps an unchanged source beside the
 * result and hands bands of rows to meanRows or medianRows; both carry running state along instead
 * of reading the whole window again for each pixel. Sharpen and Emboss give Neighbourhood a
 * function that turns nine pixels, centre at index 4, into one. Mosaic works in place, tile by
 * tile.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/imaging/operations/Operations.h"
#include "platform/imaging/operations/PixelWork.h"

namespace platform::imaging::operations {

using namespace detail;

namespace {

// An odd size gives the window a centre pixel, and the limit of 15 keeps a window's sum within 225
// * 255, far inside an int.
bool isWindowSize(int size)
{
    return size >= 3 && size <= 15 && size % 2 == 1;
}

// The bytes of a 32-bit pixel that hold blue, green and red (little-endian QRgb).
constexpr int kChannels = 3;

// Sliding sums: the column sums of the window's rows are kept for the whole width and
// moved down one row at a time; each output row then slides along them.
void meanRows(const QImage& source, QImage& result, int radius, int first, int end)
{
    const int w = source.width(), h = source.height(), size = 2 * radius + 1;
    const int area = size * size;
    std::vector<int> columns(size_t(w) * kChannels, 0);
    const auto addRow = [&](int y, int sign) {
        // Rows beyond the border repeat the edge row. Adding and removing use the same clamp, so a
        // repeated row leaves the sums as often as it entered them.
        const uchar* line = source.constScanLine(std::clamp(y, 0, h - 1));
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < kChannels; ++c)
                columns[size_t(x * kChannels + c)] += sign * line[x * 4 + c];
    };
    // Each band builds its sums from scratch and so does not depend on the band before it.
    for (int y = first - radius; y <= first + radius; ++y)
        addRow(y, 1);
    for (int y = first; y < end; ++y) {
        uchar* out = result.scanLine(y);
        for (int c = 0; c < kChannels; ++c) {
            int sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += columns[size_t(std::clamp(x, 0, w - 1) * kChannels + c)];
            for (int x = 0; x < w; ++x) {
                // Adding half the area rounds to nearest: a 3 x 3 sum of 1004 gives 1008 / 9 =
                // 112. Byte 3, the alpha, is not written and keeps the copied value.
                out[x * 4 + c] = uchar((sum + area / 2) / area);
                sum += columns[size_t(std::min(x + radius + 1, w - 1) * kChannels + c)]
                    - columns[size_t(std::max(x - radius, 0) * kChannels + c)];
            }
        }
        addRow(y + radius + 1, 1);
        addRow(y - radius, -1);
    }
}

// Median by a running histogram per channel (Huang): a step along the row swaps one
// column of the window, and the median moves from where it was.
struct RunningMedian
{
    std::array<int, 256> counts{};
    int median = 0;
    int below = 0; // how many values lie below median

    void add(int v)
    {
        ++counts[size_t(v)];
        // Values equal to median do not count, here and in remove alike; otherwise below would
        // drift as the window moves.
        below += v < median;
    }
    void remove(int v)
    {
        --counts[size_t(v)];
        below -= v < median;
    }
    // Moves median until below <= half < below + counts[median], which makes it the value at
    // sorted position half, counted from 0. With five 10s, four 20s and half 4, it climbs from 0
    // to 10 and stops there, since 0 + 5 exceeds 4. The window must hold more than half values, or
    // the climb would run off the table.
    int find(int half)
    {
        while (below > half)
            below -= counts[size_t(--median)];
        while (below + counts[size_t(median)] <= half)
            below += counts[size_t(median++)];
        return median;
    }
};

void medianRows(const QImage& source, QImage& result, int radius, int first, int end)
{
    const int w = source.width(), h = source.height(), size = 2 * radius + 1;
    const int half = size * size / 2;
    std::vector<const uchar*> lines(static_cast<size_t>(size), nullptr);
    for (int y = first; y < end; ++y) {
        for (int r = 0; r < size; ++r)
            lines[size_t(r)] = source.constScanLine(std::clamp(y - radius + r, 0, h - 1));
        uchar* out = result.scanLine(y);
        for (int c = 0; c < kChannels; ++c) {
            RunningMedian window;
            const auto column = [&](int x, bool add) {
                // Columns beyond the border repeat the edge column, and since removal clamps the
                // same way, each value taken out was put in before.
                const int at = std::clamp(x, 0, w - 1) * 4 + c;
                for (const uchar* line : lines)
                    add ? window.add(line[at]) : window.remove(line[at]);
            };
            for (int x = -radius; x <= radius; ++x)
                column(x, true);
            for (int x = 0; x < w; ++x) {
                out[x * 4 + c] = uchar(window.find(half));
                column(x - radius, false);
                column(x + radius + 1, true);
            }
        }
    }
}

template <typename Rows> QImage windowFilter(const QImage& image, int size, Rows rows)
{
    if (!isWindowSize(size))
        return {};
    const QImage source = WorkCopy(image);
    // A separate copy, because later windows still read the original values of rows already
    // written.
    QImage result = source.isNull() ? QImage() : source.copy();
    if (result.isNull())
        return {};
    ForRowBands(source.height(), [&](int first, int end) { rows(source, result, size / 2, first, end); });
    return BackTo(image.format(), result);
}

} // namespace

QImage AverageFilter(const QImage& image, int size)
{
    return windowFilter(image, size, meanRows);
}

QImage MedianFilter(const QImage& image, int size)
{
    return windowFilter(image, size, medianRows);
}

QImage Sharpen(const QImage& image, int amount)
{
    const double weight = std::clamp(amount, -1000, 1000) / 1000.0;
    return Neighbourhood(image, [weight](const QRgb* around) {
        int sum[3] = {0, 0, 0};
        for (int i = 0; i < 9; ++i) {
            sum[0] += qRed(around[i]);
            sum[1] += qGreen(around[i]);
            sum[2] += qBlue(around[i]);
        }
        const int c[3] = {qRed(around[4]), qGreen(around[4]), qBlue(around[4])};
        int out[3];
        // With amount 500, a value of 100 in a window averaging 90 becomes 100 + 0.5 * 10 = 105;
        // at -1000 only the mean is left.
        for (int k = 0; k < 3; ++k)
            out[k] = ClampByte(int(std::lround(c[k] + weight * (c[k] - sum[k] / 9.0))));
        return qRgba(out[0], out[1], out[2], qAlpha(around[4]));
    });
}

QImage Emboss(const QImage& image, int directionDegrees, int depth)
{
    // Rounding to eighths of a turn lets the step below land on one of the eight neighbours: 100
    // degrees becomes 90, the step is (0, -1), ahead is index 1 and behind index 7.
    const double turn = std::round(directionDegrees / 45.0) * M_PI / 4;
    // The neighbour towards the direction (y grows downwards) and the one opposite.
    const int dx = int(std::lround(std::cos(turn))), dy = -int(std::lround(std::sin(turn)));
    const size_t ahead = size_t((1 + dy) * 3 + 1 + dx), behind = size_t((1 - dy) * 3 + 1 - dx);
    const double scale = std::clamp(depth, 0, 1000) / 100.0 / 2.0;
    return Neighbourhood(image, [=](const QRgb* around) {
        // Equal neighbours give the middle grey 128; at depth 100 the scale is 0.5, and 200
        // against 100 gives 178.
        const auto relief = [&](int a, int b) { return ClampByte(int(std::lround(128 + scale * (a - b)))); };
        const QRgb p = around[ahead], q = around[behind];
        return qRgba(relief(qRed(p), qRed(q)), relief(qGreen(p), qGreen(q)), relief(qBlue(p), qBlue(q)),
                     qAlpha(around[4]));
    });
}

QImage Mosaic(const QImage& image, int size)
{
    const int tile = std::clamp(size, 2, 64);
    QImage result = WorkCopy(image);
    if (result.isNull())
        return {};
    for (int top = 0; top < result.height(); top += tile) {
        for (int left = 0; left < result.width(); left += tile) {
            // Clipping makes the tiles at the right and bottom edges smaller; n below counts the
            // pixels really there.
            const QRect cell = QRect(left, top, tile, tile) & result.rect();
            qint64 sum[3] = {0, 0, 0};
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QRgb c = Row(result, y)[x];
                    sum[0] += qRed(c);
                    sum[1] += qGreen(c);
                    sum[2] += qBlue(c);
                }
            const qint64 n = qint64(cell.width()) * cell.height();
            const auto mean = [n](qint64 s) { return int((s + n / 2) / n); };
            // Writing waits until the whole tile is summed, since the sums come from these same
            // pixels.
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    QRgb& c = Row(result, y)[x];
                    c = qRgba(mean(sum[0]), mean(sum[1]), mean(sum[2]), qAlpha(c));
                }
        }
    }
    return BackTo(image.format(), result);
}

} // namespace platform::imaging::operations
