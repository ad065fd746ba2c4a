#pragma once

#include <QString>
#include <QtGlobal>

namespace viewer {

/// Empty when the file's picture may be decoded; otherwise the message that says why not.
/// Only the file's headers are read; the limit is the imaging layer's kMaxImagePixels.
QString PixelLimitRefusal(const QString& path);

} // namespace viewer
