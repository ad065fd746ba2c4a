#pragma once

#include <QString>
#include <QtGlobal>

namespace viewer {

/// The largest picture the viewer decodes in full, in pixels.
inline constexpr qint64 kMaxViewerPixels = qint64(1) << 28;

/// Empty when the file's picture may be decoded; otherwise the message that says why not.
/// Only the file's headers are read.
QString PixelLimitRefusal(const QString& path);

} // namespace viewer
