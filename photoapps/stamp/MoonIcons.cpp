/*
 * Draws a small moon for a phase step and adds such an icon onto a photo. MoonIcon tests the
 * centre of each pixel against a disc and colours it as lit, as rim or not at all. AddSaturating
 * then sums the colour channels, so the black pixels leave the photo unchanged.
 */
#include "photoapps/stamp/MoonIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace photoapps::stamp {

namespace {

const QRgb kLit = qRgb(255, 255, 0);
const QRgb kRim = qRgb(64, 64, 0);

// Whether the point (x, y) of the unit disc is lit at phase fraction p (0 new, 0.5 full):
// the terminator is an ellipse whose half-width follows cos(2 pi p).
bool lit(double x, double y, double p)
{
    const double half = std::sqrt(std::max(0.0, 1 - y * y));
    const double edge = std::cos(2 * std::numbers::pi * p) * half;
    // At p = 0 the edge lies on the right limb and nothing is lit. At 0.25 it is 0 and the right
    // half is lit, at 0.5 the whole disc, and at 0.75 the left half.
    return p <= 0.5 ? x > edge : x < -edge;
}

} // namespace

QImage MoonIcon(int phaseIndex)
{
    QImage icon(kMoonIconSize, kMoonIconSize, QImage::Format_RGB32);
    icon.fill(Qt::black);
    const double p = std::clamp(phaseIndex, 0, 7) / 8.0;
    // The size of 32 gives a radius of 14 around centre 16, which leaves a margin of 2 pixels.
    const double radius = kMoonIconSize / 2.0 - 2;
    const double centre = kMoonIconSize / 2.0;
    for (int row = 0; row < kMoonIconSize; ++row) {
        for (int col = 0; col < kMoonIconSize; ++col) {
            const double x = (col + 0.5 - centre) / radius, y = (row + 0.5 - centre) / radius;
            const double r = std::hypot(x, y);
            if (r > 1)
                continue;
            if (lit(x, y, p))
                icon.setPixel(col, row, kLit);
            else if (r > 1 - 1.5 / radius)
                icon.setPixel(col, row, kRim); // the dark side's faint rim
        }
    }
    return icon;
}

void AddSaturating(QImage& image, const QImage& icon, int x, int y)
{
    // The loop reads pixels as QRgb, so the icon must have 32 bits per pixel.
    const QImage source = icon.convertToFormat(QImage::Format_RGB32);
    // At x = -5 the loop starts at image column 0 and reads icon column 5. An icon wholly outside
    // leaves an empty range.
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(image.width(), x + source.width());
    const int bottom = std::min(image.height(), y + source.height());
    for (int row = top; row < bottom; ++row) {
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(row));
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(row - y));
        for (int col = left; col < right; ++col) {
            const QRgb a = target[col], b = from[col - x];
            // The photo's own alpha is kept, and the icon's is ignored.
            target[col] = qRgba(std::min(255, qRed(a) + qRed(b)), std::min(255, qGreen(a) + qGreen(b)),
                                std::min(255, qBlue(a) + qBlue(b)), qAlpha(a));
        }
    }
}

} // namespace photoapps::stamp
