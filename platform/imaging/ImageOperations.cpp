#include "platform/imaging/ImageOperations.h"

#include "platform/imaging/PixelBudget.h"

#include <algorithm>
#include <array>

namespace platform::imaging {

namespace {

// Applies a per-channel lookup table, keeping the image's format and depth.
bool applyTable(Image& image, const std::array<uchar, 256>& table)
{
    if (image.isNull())
        return false;
    QImage pixels = image.pixels();
    if (pixels.format() == QImage::Format_Indexed8 || pixels.format() == QImage::Format_Mono
        || pixels.format() == QImage::Format_MonoLSB) {
        QList<QRgb> colours = pixels.colorTable();
        for (QRgb& c : colours)
            c = qRgba(table[qRed(c)], table[qGreen(c)], table[qBlue(c)], qAlpha(c));
        pixels.setColorTable(colours);
    } else {
        const QImage::Format original = pixels.format();
        const bool byteChannels = original == QImage::Format_RGB888 || original == QImage::Format_Grayscale8;
        QImage work = byteChannels ? pixels : pixels.convertToFormat(QImage::Format_ARGB32);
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
        pixels = byteChannels ? work : work.convertToFormat(original);
    }
    image.setPixels(pixels, image.bitsPerPixel());
    return true;
}

} // namespace

bool ChangeBrightness(Image& image, int amount)
{
    const int a = std::clamp(amount, -1000, 1000);
    std::array<uchar, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uchar(std::clamp(i + (a * 255 + (a >= 0 ? 500 : -500)) / 1000, 0, 255));
    return applyTable(image, table);
}

bool ChangeContrast(Image& image, int amount)
{
    const int a = std::clamp(amount, -1000, 1000);
    // -1000 flattens everything to middle grey; +1000 leaves only black and white.
    const double factor = a <= 0 ? (1000.0 + a) / 1000.0 : 1000.0 / std::max(1000.0 - a, 1.0);
    std::array<uchar, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uchar(std::clamp(int(std::lround((i - 127.5) * factor + 127.5)), 0, 255));
    return applyTable(image, table);
}

bool Resize(Image& image, int width, int height, int resizeType)
{
    if (image.isNull())
        return false;
    if (QString error; !CheckPixelBudget(width, height, &error))
        return image.fail(error);
    const Qt::TransformationMode mode = resizeType == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    QImage resized = image.pixels().scaled(width, height, Qt::IgnoreAspectRatio, mode);
    if (resized.isNull())
        return image.fail(QStringLiteral("not enough memory for a %1 x %2 image").arg(width).arg(height));
    image.setPixels(resized, image.bitsPerPixel());
    return true;
}

} // namespace platform::imaging
