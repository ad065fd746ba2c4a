// What the module LumoraMagick exports: GraphicsMagick's writer, called by
// EncodeWithMagick (MagickLoader.cpp) once it has loaded the module.
#include "platform/imaging/writers/LinkedMagick.h"

extern "C" Q_DECL_EXPORT void lumora_encode_with_magick(const QImage* image, int formatCode, int bitsPerPixel,
                                                        QString* error, QByteArray* bytes)
{
    *bytes = platform::imaging::writers::EncodeWithMagickHere(*image, formatCode, bitsPerPixel, error);
}
