#pragma once

#include <QImage>
#include <QLineF>
#include <QLocale>
#include <QString>
#include <array>
#include <vector>

#include "platform/imaging/operations/Operations.h"

namespace viewer {

/// What the Image Histogram window draws for one channel, in its user scale (x from -5 over
/// 270 units, y from 0 at the top over 100): line i from (i, 98) up to 98 - 94 * count / max.
/// With no counts at all (no picture) there are no lines.
struct HistogramDrawing
{
    std::array<qint64, 256> counts{};
    qint64 max = 0;
    std::vector<QLineF> lines;
    QString yMax;     ///< max as a whole number
    QString yMaxDiv2; ///< max / 2 in the locale's number form ("6172.5")
};

HistogramDrawing DrawHistogram(const QImage& picture, platform::imaging::operations::HistogramChannel channel,
                               const QLocale& locale = QLocale::system());

/// The half of a count in the locale's number form, without group separators.
QString HalfCountText(qint64 count, const QLocale& locale);

} // namespace viewer
