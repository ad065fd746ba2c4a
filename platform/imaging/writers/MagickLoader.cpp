/*
 * Passes an encoding request to the writer linked into the program when one is registered, and
 * otherwise to a function looked up in a module, whose signature must match ModuleEncoder exactly
 * because the cast checks nothing.
 */
#include "platform/component/ProgramModule.h"
#include "platform/imaging/writers/RareWriters.h"

namespace platform::imaging::writers {

namespace {

using ModuleEncoder = void (*)(const QImage*, int, int, QString*, QByteArray*);

} // namespace

QByteArray EncodeWithMagick(const QImage& image, int formatCode, int bitsPerPixel, QString* error)
{
    // Loaded once into a local, so the pointer tested is the pointer called.
    if (const MagickEncoder linked = linkedMagick.load())
        return linked(image, formatCode, bitsPerPixel, error);
    QString reason;
    const auto encoder = reinterpret_cast<ModuleEncoder>(
        component::ModuleFunction(QStringLiteral("LumoraMagick"), "lumora_encode_with_magick", &reason));
    if (!encoder) {
        if (error)
            *error = QStringLiteral("GraphicsMagick's writer cannot be loaded: %1").arg(reason);
        return {};
    }
    QByteArray bytes;
    encoder(&image, formatCode, bitsPerPixel, error, &bytes);
    return bytes;
}

} // namespace platform::imaging::writers
