/*
 * Changes tone one pixel at a time: each operation turns its setting into a table or a factor, and
 * a shared loop applies it to a 32-bit copy. Alpha is carried over, and a null image gives a null
 * one.
 */
#include "platform/imaging/ToneOperations.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::imaging {

namespace {

// Works on a 32-bit copy so that every source format, paletted ones included, is handled
// alike; the result keeps that 32-bit form.
QImage ThirtyTwoBit(const QImage& image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

template <typename PixelChange> QImage MapPixels(const QImage& image, PixelChange change)
{
    if (image.isNull())
        return {};
    QImage result = ThirtyTwoBit(image);
    for (int y = 0; y < result.height(); ++y) {
        // The non-const scanLine() detaches the copy, so the caller's image keeps its pixels even
        // when no conversion was needed.
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = change(line[x]);
    }
    return result;
}

} // namespace

QImage GammaCorrect(const QImage& image, int gammaHundredths)
{
    // 100 leaves the picture as it is. 200 gives an exponent of 0.5, which lifts 64 to 128; 0 and
    // 255 stay put. The lower bound of 1 avoids dividing by zero.
    const double exponent = 100.0 / std::max(gammaHundredths, 1);
    std::array<uchar, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<uchar>(std::lround(255.0 * std::pow(c / 255.0, exponent)));
    return MapPixels(image,
                     [&table](QRgb p) { return qRgba(table[qRed(p)], table[qGreen(p)], table[qBlue(p)], qAlpha(p)); });
}

QImage ChangeSaturation(const QImage& image, int amount)
{
    // Runs from 0 at -1000, which gives greys, to 2 at 1000.
    const double factor = 1.0 + std::clamp(amount, -1000, 1000) / 1000.0;
    return MapPixels(image, [factor](QRgb p) {
        QColor colour = QColor::fromRgba(p).toHsl();
        // A saturation of 0.8 at amount 500 comes to 1.2 and is held at 1, the most setHslF
        // accepts.
        const double saturation = std::clamp(colour.hslSaturationF() * factor, 0.0, 1.0);
        colour.setHslF(colour.hslHueF(), static_cast<float>(saturation), colour.lightnessF(), colour.alphaF());
        return colour.rgba();
    });
}

} // namespace platform::imaging
