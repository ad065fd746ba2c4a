#pragma once

#include <QImage>
#include <QString>

namespace platform::imaging {

/// Writes a portable bitmap, greymap or pixmap in the layout the kit's format code names
/// (102/103 bitmap, 104/105 greymap, 106/107 pixmap; the even code of each pair ASCII,
/// the odd one binary).
bool EncodePnm(const QImage& image, const QString& path, int formatCode, QString* error);

} // namespace platform::imaging
