#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

namespace platform::imaging {

/// Shrinks an image that arrives row by row (a strip, a band of tiles, a scanline at a
/// time) into a small one by averaging samples of each target pixel's box, so the full
/// image is never held. Rows may come in any order; each is taken once.
class BoxShrinker
{
public:
    BoxShrinker(QSize full, QSize target);

    /// Whether row y contributes: far above the target's scale only a few rows a box are
    /// sampled, so a decoder may skip converting the others.
    bool wantsRow(int y) const { return y % m_step == 0; }
    /// count pixels of row y from column x0, packed as libtiff gives them (R in the low
    /// byte, then G, B, A).
    void addRow(int y, const uint32_t* abgr, int x0, int count);
    /// The averaged image (ARGB32); pixels no row reached stay white.
    QImage result() const;

private:
    QSize m_full;
    QSize m_target;
    int m_step = 1;
    std::vector<int> m_columnOf;
    std::vector<uint32_t> m_sums; ///< per target pixel: red, green, blue, alpha, samples
};

} // namespace platform::imaging
