/*
 * Turns a picture's level counts into lines and labels that are ready to draw, without any widget.
 */
#include "viewer/histogram/HistogramModel.h"

#include <algorithm>

namespace viewer {

QString HalfCountText(qint64 count, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // An odd count has a half that ends in exactly .5, so one decimal is enough: 12345 gives
    // 6172.5 and 12346 gives 6173.
    return plain.toString(count / 2.0, 'f', count % 2 ? 1 : 0);
}

HistogramDrawing DrawHistogram(const QImage& picture, platform::imaging::operations::HistogramChannel channel,
                               const QLocale& locale)
{
    HistogramDrawing drawing;
    drawing.counts = platform::imaging::operations::Histogram(picture, channel);
    drawing.max = *std::max_element(drawing.counts.begin(), drawing.counts.end());
    drawing.yMax = QString::number(drawing.max);
    drawing.yMaxDiv2 = HalfCountText(drawing.max, locale);
    // Returns before the division by max below; the labels are already set and there are no lines.
    if (drawing.max == 0)
        return drawing;
    constexpr double bottom = 100 - 2;
    for (int i = 0; i < 256; ++i) {
        // The most frequent level reaches y = 4, a level with half its count y = 51, and an empty
        // level stays at 98 as a line without length.
        const double top = bottom - (bottom - 4) * double(drawing.counts[size_t(i)]) / double(drawing.max);
        drawing.lines.emplace_back(i, bottom, i, top);
    }
    return drawing;
}

} // namespace viewer
