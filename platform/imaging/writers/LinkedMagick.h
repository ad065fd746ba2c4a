#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

/// GraphicsMagick's writer itself (platform_imaging_magick), for the module LumoraMagick
/// and for programs that link it in instead of loading the module.
namespace platform::imaging::writers {

QByteArray EncodeWithMagickHere(const QImage& image, int formatCode, int bitsPerPixel, QString* error);
/// Makes EncodeWithMagick use the writer linked into this program.
void UseLinkedMagick();

} // namespace platform::imaging::writers
