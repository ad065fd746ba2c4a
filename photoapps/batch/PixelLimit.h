#pragma once

#include <QString>

namespace photoapps {

/// The largest picture a batch run decodes in full: 2^28 pixels (a 16384 x 16384 scan).
inline constexpr qint64 kMaxBatchPixels = qint64(1) << 28;

/// Whether the file's header gives a size within kMaxBatchPixels; false with the reason
/// otherwise. A file whose header cannot be read passes: the decoder then reports it.
bool WithinPixelLimit(const QString& path, QString* why);

} // namespace photoapps
