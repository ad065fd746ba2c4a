#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace printing {

/// A photo's width / height, read from its header without decoding pixels. Raises
/// PrintError: 53 for a missing file, 20007 for one that is not a readable picture.
float PictureAspect(const QString& path);

/// The photo decoded for a box of the given target pixels: reduced-scale decoding where
/// the format allows (JPEG DCT scaling), so a small cell never holds the full picture.
/// Raises PrintError 20007 when it does not decode.
QImage DecodeForBox(const QString& path, QSize box);

} // namespace printing
