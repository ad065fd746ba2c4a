/*
 * Changes hue and saturation, and spreads tones by equalizing the histogram. The first two give
 * mapColours() a function that takes a colour to HSL, alters one component and converts it back
 * with its alpha. EqualizeHistogram works in two passes instead: it counts the levels of the whole
 * image, builds a lookup table per channel, then replaces the pixels through the tables. A null
 * image gives a null image throughout.
 */
#include <algorithm>
#include <cmath>

#include "platform/imaging/operations/Operations.h"

namespace platform::imaging::operations {

namespace {

struct Hsl
{
    double h = 0, s = 0, l = 0; // h in degrees 0..360, s and l 0..1
};

// For (255, 128, 0) the extremes are 1 and 0, so l is 0.5, s is 1 and h is about 30 degrees.
Hsl toHsl(QRgb c)
{
    const double r = qRed(c) / 255.0, g = qGreen(c) / 255.0, b = qBlue(c) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    Hsl out;
    out.l = (high + low) / 2.0;
    const double d = high - low;
    // Greys keep hue and saturation 0, which also avoids dividing by zero below. Callers test s to
    // recognise them.
    if (d <= 0.0)
        return out;
    out.s = out.l > 0.5 ? d / (2.0 - high - low) : d / (high + low);
    // Adding 6 before the remainder keeps reds that lean to blue positive: (255, 0, 128) gives
    // about 330 degrees, not -30.
    if (high == r)
        out.h = std::fmod((g - b) / d + 6.0, 6.0);
    else if (high == g)
        out.h = (b - r) / d + 2.0;
    else
        out.h = (r - g) / d + 4.0;
    out.h *= 60.0;
    return out;
}

// One channel's level at position t on the colour circle, between the low level p and the high
// level q: it rises over a sixth, stays at q up to a half, falls until two thirds, then rests at
// p. A single wrap is enough because callers shift a hue of 0 to 1 by at most a third.
double hueChannel(double p, double q, double t)
{
    t = t < 0 ? t + 1 : (t > 1 ? t - 1 : t);
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

QRgb fromHsl(const Hsl& c, int alpha)
{
    if (c.s <= 0.0) {
        const int v = int(std::lround(c.l * 255));
        return qRgba(v, v, v, alpha);
    }
    const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2 * c.l - q;
    const double h = c.h / 360.0;
    auto byte = [](double v) { return std::clamp(int(std::lround(v * 255)), 0, 255); };
    return qRgba(byte(hueChannel(p, q, h + 1.0 / 3)), byte(hueChannel(p, q, h)), byte(hueChannel(p, q, h - 1.0 / 3)),
                 alpha);
}

// Runs a colour change over every pixel (or palette entry), keeping the image's format.
template <typename Change> QImage mapColours(const QImage& image, Change change)
{
    if (image.isNull())
        return {};
    // A palette image changes in its colour table alone; the pixel indexes stay.
    if (image.format() == QImage::Format_Indexed8) {
        QImage result = image;
        QList<QRgb> colours = result.colorTable();
        for (QRgb& c : colours)
            c = change(c);
        result.setColorTable(colours);
        return result;
    }
    QImage work = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < work.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(work.scanLine(y));
        for (int x = 0; x < work.width(); ++x)
            px[x] = change(px[x]);
    }
    // Only 8-bit grey is converted back; other non-palette images leave as ARGB32 or RGB32.
    return image.format() == QImage::Format_Grayscale8 ? work.convertToFormat(QImage::Format_Grayscale8) : work;
}

} // namespace

QImage ChangeHue(const QImage& image, int hundredthsOfDegree)
{
    const double turn = hundredthsOfDegree / 100.0;
    return mapColours(image, [turn](QRgb c) {
        Hsl hsl = toHsl(c);
        if (hsl.s <= 0.0)
            return c;
        // fmod keeps the sign of its argument, so 100 full turns are added first: hue 10 turned by
        // -30 becomes 35980, which leaves 340.
        hsl.h = std::fmod(hsl.h + turn + 360.0 * 100, 360.0);
        return fromHsl(hsl, qAlpha(c));
    });
}

QImage ChangeSaturation(const QImage& image, int amount)
{
    // -1000 gives factor 0 (grey), 0 leaves colours alone and 1000 doubles the saturation, capped
    // at 1 below.
    const double factor = 1.0 + std::clamp(amount, -1000, 1000) / 1000.0;
    return mapColours(image, [factor](QRgb c) {
        Hsl hsl = toHsl(c);
        if (hsl.s <= 0.0)
            return c;
        hsl.s = std::clamp(hsl.s * factor, 0.0, 1.0);
        return fromHsl(hsl, qAlpha(c));
    });
}

QImage EqualizeHistogram(const QImage& image)
{
    if (image.isNull())
        return {};
    const bool grey = image.format() == QImage::Format_Grayscale8;
    // Colour images are worked on as RGB32, so the result carries no transparency.
    const QImage work = grey ? image : image.convertToFormat(QImage::Format_RGB32);
    std::array<std::array<qint64, 256>, 3> counts{};
    for (int y = 0; y < work.height(); ++y) {
        const uchar* line = work.constScanLine(y);
        for (int x = 0; x < work.width(); ++x) {
            if (grey) {
                ++counts[0][line[x]];
            } else {
                const QRgb c = reinterpret_cast<const QRgb*>(line)[x];
                ++counts[0][size_t(qRed(c))];
                ++counts[1][size_t(qGreen(c))];
                ++counts[2][size_t(qBlue(c))];
            }
        }
    }
    std::array<std::array<uchar, 256>, 3> tables{};
    const qint64 total = qint64(work.width()) * work.height();
    for (size_t ch = 0; ch < (grey ? 1u : 3u); ++ch) {
        qint64 running = 0, lowest = -1;
        for (size_t v = 0; v < 256; ++v) {
            running += counts[ch][v];
            if (lowest < 0 && running > 0)
                lowest = running;
            const qint64 span = total - lowest;
            // Four pixels at levels 10, 10, 20 and 30 give lowest 2 and span 2, so the levels map
            // to 0, 127 and 255. A channel with a single level has span 0 and keeps its value.
            tables[ch][v]
                = span <= 0 ? uchar(v) : uchar(std::clamp((running - lowest) * 255 / span, qint64(0), qint64(255)));
        }
    }
    if (grey)
        return ApplyChannelTable(work, tables[0]);
    QImage result = work;
    for (int y = 0; y < result.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            px[x] = qRgba(tables[0][size_t(qRed(px[x]))], tables[1][size_t(qGreen(px[x]))],
                          tables[2][size_t(qBlue(px[x]))], qAlpha(px[x]));
    }
    return result;
}

} // namespace platform::imaging::operations
