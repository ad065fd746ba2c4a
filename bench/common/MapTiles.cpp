/*
 * Draws a noisy colour gradient and returns it as JPEG bytes encoded in memory, so a benchmark
 * needs no tile file.
 */
#include "bench/common/MapTiles.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <random>

namespace bench {

QByteArray PhotoLikeTile()
{
    QImage tile(200, 200, QImage::Format_RGB32);
    // The fixed seed keeps the noise, and so the decoding work, the same from run to run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-40, 40);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const int n = noise(random);
            tile.setPixel(x, y,
                          qRgb(std::clamp(60 + x / 2 + n, 0, 255), std::clamp(90 + y / 3 + n, 0, 255),
                               std::clamp(70 + (x + y) / 5 + n, 0, 255)));
        }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "JPEG", 75);
    return jpeg;
}

} // namespace bench
