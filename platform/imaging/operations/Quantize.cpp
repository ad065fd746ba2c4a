/*
 * Reduces images to fewer colours, either as a rotated black-and-white halftone or at a chosen bit
 * depth. ChangeColorResolution converts to 16, 24 and 32 bits directly; for 1, 2, 4 and 8 bits it
 * builds a palette from a 32-bit working copy, and toPalette gives each pixel its nearest entry,
 * dithered on request. Halftone works from the grey image instead, comparing each pixel's darkness
 * with the rank of its place in a repeating cell. Unsupported depths and images over the pixel
 * budget give a null image.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/imaging/operations/Operations.h"
#include "platform/imaging/operations/PixelWork.h"

namespace platform::imaging::operations {

using namespace detail;

namespace {

// Must stay a power of two, because Halftone wraps coordinates with & (kCell - 1).
constexpr int kCell = 8;

// The 64 places of a halftone cell ranked by a round spot function: a grey level lights
// places in rank order, so a cell's dot grows from its centre.
std::array<int, kCell * kCell> spotRanks()
{
    // Distance of each place's middle from the cell centre: about 0.71 for place (3, 3) and 4.95
    // for a corner. The small term in i puts the left of two mirrored places first.
    std::array<double, kCell * kCell> spot{};
    for (int j = 0; j < kCell; ++j)
        for (int i = 0; i < kCell; ++i)
            spot[size_t(j * kCell + i)] = std::hypot(i + 0.5 - kCell / 2.0, j + 0.5 - kCell / 2.0) + 1e-3 * i;
    std::array<int, kCell * kCell> order{};
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&spot](int a, int b) { return spot[size_t(a)] < spot[size_t(b)]; });
    // order lists places by rank; this turns it round, so that a place's rank is a single lookup.
    std::array<int, kCell * kCell> rank{};
    for (size_t r = 0; r < order.size(); ++r)
        rank[size_t(order[r])] = int(r);
    return rank;
}

std::vector<QRgb> fixedPalette(int colours)
{
    // The largest cube that fits: 256 colours give 6 levels a channel and 216 entries, 16 give 2
    // levels and 8 entries. The 1e-9 keeps a cube root that lands just under a whole number from
    // losing a level. With 4 colours only one level would fit, so a grey ramp is used.
    const int perChannel = int(std::floor(std::cbrt(double(colours)) + 1e-9));
    std::vector<QRgb> palette;
    if (perChannel < 2) {
        for (int i = 0; i < colours; ++i) {
            const int v = i * 255 / (colours - 1);
            palette.push_back(qRgb(v, v, v));
        }
        return palette;
    }
    const int top = perChannel - 1;
    for (int r = 0; r <= top; ++r)
        for (int g = 0; g <= top; ++g)
            for (int b = 0; b <= top; ++b)
                palette.push_back(qRgb(r * 255 / top, g * 255 / top, b * 255 / top));
    return palette;
}

// Needs at least 2 colours, as it divides by colours - 1; 4 colours give the levels 0, 85, 170 and
// 255.
std::vector<QRgb> greyPalette(int colours)
{
    std::vector<QRgb> palette;
    for (int i = 0; i < colours; ++i) {
        const int v = i * 255 / (colours - 1);
        palette.push_back(qRgb(v, v, v));
    }
    return palette;
}

// The most used colours, counted in boxes of 8 levels per channel and taken at each box's
// mean colour.
std::vector<QRgb> optimizedPalette(const QImage& work, int colours)
{
    struct Box
    {
        qint64 count = 0, r = 0, g = 0, b = 0;
    };
    std::vector<Box> boxes(32768);
    for (int y = 0; y < work.height(); ++y) {
        const QRgb* px = Row(work, y);
        for (int x = 0; x < work.width(); ++x) {
            // Five bits a channel form the index: (200, 100, 50) goes to 25 << 10 | 12 << 5 | 6 =
            // 25990.
            Box& box = boxes[size_t((qRed(px[x]) >> 3) << 10 | (qGreen(px[x]) >> 3) << 5 | qBlue(px[x]) >> 3)];
            ++box.count;
            box.r += qRed(px[x]);
            box.g += qGreen(px[x]);
            box.b += qBlue(px[x]);
        }
    }
    // Sorting by falling count also moves the empty boxes to the end, so the loop below can stop
    // at the first one, before it would divide by zero.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.count > b.count; });
    std::vector<QRgb> palette;
    for (const Box& box : boxes) {
        if (box.count == 0 || int(palette.size()) == colours)
            break;
        palette.push_back(qRgb(int(box.r / box.count), int(box.g / box.count), int(box.b / box.count)));
    }
    // With no pixels counted there is still one entry, so that an index from nearest is valid.
    return palette.empty() ? std::vector<QRgb>{qRgb(0, 0, 0)} : palette;
}

// Compares squared RGB distances, at most 3 * 255 * 255 = 195075; on a tie the lower index wins.
int nearest(const std::vector<QRgb>& palette, int r, int g, int b)
{
    int best = 0, bestDistance = INT32_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Maps every pixel to a palette index, spreading the error (Floyd-Steinberg) or adding an
// ordered threshold pattern first.
QImage toPalette(const QImage& work, const std::vector<QRgb>& palette, DitherChoice dither)
{
    QImage out = NewImage(work.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return {};
    out.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    const int w = work.width();
    // Sets the strength of the ordered pattern: with 2 entries it is 128, so a channel shifts by
    // -64 to 56, and larger palettes get smaller shifts.
    const int spacing = 256 / int(std::max<size_t>(2, palette.size()));
    std::vector<int> error(size_t(w + 2) * 3 * 2, 0); // this row and the next, with a border
    // Rows must run from top to bottom, since diffusion hands each row the errors of the one
    // above.
    for (int y = 0; y < work.height(); ++y) {
        const QRgb* in = Row(work, y);
        uchar* line = out.scanLine(y);
        int* now = error.data() + (y % 2) * (w + 2) * 3;
        int* next = error.data() + ((y + 1) % 2) * (w + 2) * 3;
        // The two halves of the buffer swap roles on each row, so this one still holds errors the
        // previous row has used up.
        std::fill(next, next + (w + 2) * 3, 0);
        for (int x = 0; x < w; ++x) {
            int c[3] = {qRed(in[x]), qGreen(in[x]), qBlue(in[x])};
            for (int k = 0; k < 3; ++k) {
                if (dither == DitherChoice::Diffuse)
                    c[k] = ClampByte(c[k] + now[(x + 1) * 3 + k] / 16);
                else if (dither == DitherChoice::Ordered)
                    c[k] = ClampByte(c[k] + (kBayer[y % 4][x % 4] - 8) * spacing / 16);
            }
            const int index = nearest(palette, c[0], c[1], c[2]);
            line[x] = uchar(index);
            if (dither != DitherChoice::Diffuse)
                continue;
            // Measured from the clamped value, so whatever the clamp cut off is dropped and errors
            // cannot build up without limit.
            const int e[3] = {c[0] - qRed(palette[size_t(index)]), c[1] - qGreen(palette[size_t(index)]),
                              c[2] - qBlue(palette[size_t(index)])};
            // Pixel x has its slot at x + 1, which keeps the writes to both neighbours inside the
            // border at the row ends. The weights add up to 16 and the division waits until the
            // value is read: an error of 32 passes 14 to the right and 6, 10 and 2 to the row
            // below.
            for (int k = 0; k < 3; ++k) {
                now[(x + 2) * 3 + k] += e[k] * 7;
                next[x * 3 + k] += e[k] * 3;
                next[(x + 1) * 3 + k] += e[k] * 5;
                next[(x + 2) * 3 + k] += e[k];
            }
        }
    }
    return out;
}

} // namespace

QImage Halftone(const QImage& image, int hundredthsOfDegree)
{
    const QImage grey = Grayscale(image);
    QImage out = NewImage(image.size(), QImage::Format_Mono);
    if (grey.isNull() || out.isNull())
        return {};
    out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Starts all black, because the loop below only sets white bits.
    out.fill(0);
    static const auto ranks = spotRanks();
    const double turn = hundredthsOfDegree / 100.0 * M_PI / 180.0;
    const double c = std::cos(turn), s = std::sin(turn);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        uchar* line = out.scanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            // Turns the pixel's position rather than the cell, so the whole grid of dots tilts by
            // the angle.
            const double u = x * c + y * s, v = -x * s + y * c;
            // Turned coordinates can be negative: floor with the mask takes -0.5 to place 7, where
            // truncation would give 0 and widen the cell at the axis.
            const int i = int(std::floor(u)) & (kCell - 1), j = int(std::floor(v)) & (kCell - 1);
            // Dark places fill from the cell's centre outwards: a dot per cell.
            const int blackPlaces = (255 - in[x]) * kCell * kCell / 255;
            // White gives 0 black places, so every rank passes; black gives 64, which no rank
            // reaches; grey 128 gives 31. Format_Mono keeps the leftmost pixel in the highest bit.
            if (ranks[size_t(j * kCell + i)] >= blackPlaces)
                line[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return out;
}

QImage ChangeColorResolution(const QImage& image, int bits, PaletteChoice palette, DitherChoice dither)
{
    if (image.isNull() || !CheckPixelBudget(image.width(), image.height()))
        return {};
    switch (bits) {
    case 32:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    case 24:
        return image.convertToFormat(QImage::Format_RGB888);
    case 16:
        return image.convertToFormat(QImage::Format_RGB16);
    case 1:
    case 2:
    case 4:
    case 8:
        break;
    default:
        return {};
    }
    const QImage work = WorkCopy(image);
    const int colours = 1 << bits;
    // One bit uses the grey palette whatever was asked for, which makes it plain black and white.
    const std::vector<QRgb> table = palette == PaletteChoice::Grey || bits == 1 ? greyPalette(colours)
        : palette == PaletteChoice::Optimized                                   ? optimizedPalette(work, colours)
                                                                                : fixedPalette(colours);
    const QImage indexed = toPalette(work, table, dither);
    // The pixels are already pure black or white, so a threshold keeps toPalette's choices where
    // another dither could disturb them. Depths 2 and 4 stay in Indexed8, one byte a pixel.
    return bits == 1 ? indexed.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : indexed;
}

} // namespace platform::imaging::operations
