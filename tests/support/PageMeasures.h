#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace testkit {

/// Where a colour landed on a rendered page: the bounding box of the pixels within 30 of it
/// in every channel (null when none is).
QRect ColourBox(const QImage& page, const QColor& colour);

} // namespace testkit
