/*
 * Recolours images one pixel at a time, without looking at neighbours. Brightness, contrast, gamma
 * and inversion each become a 256-entry table built by tableOf and handed to ApplyChannelTable,
 * which applies it to palette entries, raw bytes or 32-bit pixels, depending on the format.
 * Grayscale stands apart because it mixes the channels, which a per-channel table cannot do. A
 * null image gives a null image throughout.
 */
#include <algorithm>
#include <cmath>

#include "platform/imaging/operations/Operations.h"

namespace platform::imaging::operations {

namespace {

bool isPaletted(const QImage& image)
{
    return image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB;
}

std::array<uchar, 256> tableOf(const auto& curve)
{
    std::array<uchar, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uchar(std::clamp(int(curve(i)), 0, 255));
    return table;
}

} // namespace

QImage ApplyChannelTable(const QImage& image, const std::array<uchar, 256>& table)
{
    if (image.isNull())
        return {};
    // The pixels hold palette indices, not colours, so the table must go over the palette; the
    // indices stay as they are.
    if (isPaletted(image)) {
        QImage result = image;
        QList<QRgb> colours = result.colorTable();
        for (QRgb& c : colours)
            c = qRgba(table[qRed(c)], table[qGreen(c)], table[qBlue(c)], qAlpha(c));
        result.setColorTable(colours);
        return result;
    }
    const QImage::Format original = image.format();
    const bool byteChannels = original == QImage::Format_RGB888 || original == QImage::Format_Grayscale8;
    // The copy shares its pixels with the caller's image until scanLine detaches it, so the input
    // stays unchanged. ARGB32 holds colours not multiplied by alpha, so the table sees the plain
    // channel values of premultiplied formats too.
    QImage work = byteChannels ? image : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < work.height(); ++y) {
        uchar* line = work.scanLine(y);
        if (byteChannels) {
            const int count = work.width() * (original == QImage::Format_RGB888 ? 3 : 1);
            for (int i = 0; i < count; ++i)
                line[i] = table[line[i]];
        } else {
            auto* px = reinterpret_cast<QRgb*>(line);
            for (int x = 0; x < work.width(); ++x)
                px[x] = qRgba(table[qRed(px[x])], table[qGreen(px[x])], table[qBlue(px[x])], qAlpha(px[x]));
        }
    }
    return byteChannels ? work : work.convertToFormat(original);
}

QImage ChangeBrightness(const QImage& image, int amount)
{
    const int a = std::clamp(amount, -1000, 1000);
    // Integer division truncates towards zero, so the 500 takes the sign of the amount to round
    // evenly both ways: 100 gives 26 and -100 gives -26.
    const int shift = (a * 255 + (a >= 0 ? 500 : -500)) / 1000;
    return ApplyChannelTable(image, tableOf([shift](int i) { return i + shift; }));
}

QImage ChangeContrast(const QImage& image, int amount)
{
    const int a = std::clamp(amount, -1000, 1000);
    // At -1000 the factor is 0 and every level becomes 128; at 500 it is 2. The floor of 1 avoids
    // dividing by zero at 1000, where the factor of 1000 sends 127 to 0 and 128 to 255.
    const double factor = a <= 0 ? (1000.0 + a) / 1000.0 : 1000.0 / std::max(1000.0 - a, 1.0);
    return ApplyChannelTable(image, tableOf([factor](int i) { return std::lround((i - 127.5) * factor + 127.5); }));
}

QImage GammaCorrect(const QImage& image, int gammaHundredths)
{
    // A gamma of 200 gives the exponent 0.5, which lifts level 64 to 128; levels 0 and 255 stay
    // put.
    const double exponent = 100.0 / std::max(gammaHundredths, 1);
    return ApplyChannelTable(image,
                             tableOf([exponent](int i) { return std::lround(255.0 * std::pow(i / 255.0, exponent)); }));
}

QImage Invert(const QImage& image)
{
    return ApplyChannelTable(image, tableOf([](int i) { return 255 - i; }));
}

QImage Grayscale(const QImage& image)
{
    if (image.isNull())
        return {};
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return {};
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = grey.scanLine(y);
        // The weights add up to 1000, so white stays exactly 255; the 500 rounds to nearest.
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = uchar((299 * qRed(in[x]) + 587 * qGreen(in[x]) + 114 * qBlue(in[x]) + 500) / 1000);
    }
    grey.setDotsPerMeterX(image.dotsPerMeterX());
    grey.setDotsPerMeterY(image.dotsPerMeterY());
    return grey;
}

} // namespace platform::imaging::operations
