/*
 * Averages rows of pixels into a small image as they arrive. The constructor fixes the sampling
 * step and the target column of each source column, addRow adds sampled pixels to running sums,
 * and result divides those sums by their sample counts. Pixel storage follows the target's size,
 * not the full image's.
 */
#include "platform/imaging/thumbnails/BoxShrinker.h"

#include <algorithm>

namespace platform::imaging {

namespace {

constexpr int kChannels = 5;
// About this many samples a box side: enough to smooth text and dither, few enough that
// a 20,000-pixel-wide scan shrinks in a blink.
constexpr int kSamplesPerBoxSide = 4;

} // namespace

BoxShrinker::BoxShrinker(QSize full, QSize target)
    : m_full(full)
    , m_target(target.expandedTo(QSize(1, 1)))
{
    // The smaller ratio sets the step, so the less reduced side still gets enough samples: 4000 x
    // 3000 to 100 x 75 gives ratio 40, step 10 and 16 samples a target pixel.
    const int ratio = qMax(1, qMin(m_full.width() / m_target.width(), m_full.height() / m_target.height()));
    m_step = qMax(1, ratio / kSamplesPerBoxSide);
    m_columnOf.resize(size_t(qMax(0, m_full.width())));
    for (int x = 0; x < m_full.width(); ++x)
        m_columnOf[size_t(x)] = int(qint64(x) * m_target.width() / m_full.width());
    m_sums.assign(size_t(m_target.width()) * size_t(m_target.height()) * kChannels, 0);
}

void BoxShrinker::addRow(int y, const uint32_t* abgr, int x0, int count)
{
    if (y < 0 || y >= m_full.height() || !wantsRow(y))
        return;
    const int targetRow = int(qint64(y) * m_target.height() / m_full.height());
    uint32_t* row = m_sums.data() + size_t(targetRow) * size_t(m_target.width()) * kChannels;
    // Parts outside the image are cut off, then the start moves up to the next multiple of the
    // step: with step 10, a tile at column 256 starts at 260.
    const int first = std::max(x0, 0);
    const int last = std::min(x0 + count, m_full.width());
    // Columns are sampled on the same grid as rows, from the image's left edge.
    for (int x = first + (m_step - first % m_step) % m_step; x < last; x += m_step) {
        const uint32_t pixel = abgr[x - x0];
        uint32_t* sum = row + size_t(m_columnOf[size_t(x)]) * kChannels;
        sum[0] += pixel & 0xFF;
        sum[1] += (pixel >> 8) & 0xFF;
        sum[2] += (pixel >> 16) & 0xFF;
        sum[3] += pixel >> 24;
        sum[4] += 1;
    }
}

QImage BoxShrinker::result() const
{
    QImage out(m_target, QImage::Format_ARGB32);
    if (out.isNull())
        return out;
    for (int y = 0; y < m_target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uint32_t* sum = m_sums.data() + size_t(y) * size_t(m_target.width()) * kChannels;
        for (int x = 0; x < m_target.width(); ++x, sum += kChannels) {
            const uint32_t n = sum[4];
            line[x]
                = n ? qRgba(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n), int(sum[3] / n)) : qRgb(255, 255, 255);
        }
    }
    return out;
}

} // namespace platform::imaging
