#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace viewer {

/// A reduced picture of a large JPEG that covers box, decoded at a DCT scale, for showing
/// while the full picture decodes. Null when the file is no JPEG, is not larger than box,
/// or does not decode; *fullSize gets the picture's own size.
QImage QuickPreview(const QString& path, QSize box, QSize* fullSize);

} // namespace viewer
