/*
 * Counts the levels and the distinct colours of an image. Both functions convert to RGB32 first,
 * so alpha is not counted, and both give zeros for a null image. Histogram splits the rows into
 * bands that may run on several threads, while CountUniqueColors makes a single pass over one
 * shared bit set.
 */
#include <mutex>
#include <vector>

#include "platform/imaging/operations/Operations.h"
#include "platform/imaging/operations/PixelWork.h"

namespace platform::imaging::operations {

using namespace detail;

std::array<qint64, 256> Histogram(const QImage& image, HistogramChannel channel)
{
    std::array<qint64, 256> counts{};
    if (image.isNull())
        return counts;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Master puts all three channels into the same bins, so its counts add up to three times the
    // number of pixels.
    const bool red = channel == HistogramChannel::Master || channel == HistogramChannel::Red;
    const bool green = channel == HistogramChannel::Master || channel == HistogramChannel::Green;
    const bool blue = channel == HistogramChannel::Master || channel == HistogramChannel::Blue;
    std::mutex merging;
    ForRowBands(rgb.height(), [&](int first, int end) {
        std::array<qint64, 256> band{};
        for (int y = first; y < end; ++y) {
            const QRgb* px = Row(rgb, y);
            for (int x = 0; x < rgb.width(); ++x) {
                if (red)
                    ++band[size_t(qRed(px[x]))];
                if (green)
                    ++band[size_t(qGreen(px[x]))];
                if (blue)
                    ++band[size_t(qBlue(px[x]))];
            }
        }
        // Each band counts into its own array, so the lock is taken once a band rather than for
        // every pixel.
        const std::lock_guard<std::mutex> lock(merging);
        for (size_t i = 0; i < 256; ++i)
            counts[i] += band[i];
    });
    return counts;
}

qint64 CountUniqueColors(const QImage& image)
{
    if (image.isNull())
        return 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<quint64> seen((1u << 24) / 64, 0); // one bit per 24-bit colour: 2 MiB
    qint64 count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* px = Row(rgb, y);
        for (int x = 0; x < rgb.width(); ++x) {
            const quint32 c = px[x] & 0xffffffu;
            // The upper bits of the colour pick the word and the low six the bit: colour 65 is bit
            // 1 of word 1.
            quint64& word = seen[c >> 6];
            const quint64 bit = quint64(1) << (c & 63);
            // Must test the bit before it is set below, or no colour would ever count as new.
            count += (word & bit) == 0;
            word |= bit;
        }
    }
    return count;
}

} // namespace platform::imaging::operations
