#include <QCoreApplication>
#include <QLibrary>
#include <mutex>

#include "platform/imaging/writers/RareWriters.h"

namespace platform::imaging::writers {

namespace {

using ModuleEncoder = void (*)(const QImage*, int, int, QString*, QByteArray*);

// The module, loaded once for the rest of the run; null with the reason when it cannot be.
ModuleEncoder LoadModule(QString* reason)
{
    static std::once_flag once;
    static ModuleEncoder encoder = nullptr;
    static QString failure;
    std::call_once(once, [] {
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/LumoraMagick"));
        if (module.load())
            encoder = reinterpret_cast<ModuleEncoder>(module.resolve("lumora_encode_with_magick"));
        if (!encoder)
            failure = QStringLiteral("GraphicsMagick's writer cannot be loaded: %1").arg(module.errorString());
    });
    if (!encoder && reason)
        *reason = failure;
    return encoder;
}

} // namespace

QByteArray EncodeWithMagick(const QImage& image, int formatCode, int bitsPerPixel, QString* error)
{
    if (const MagickEncoder linked = linkedMagick.load())
        return linked(image, formatCode, bitsPerPixel, error);
    const ModuleEncoder encoder = LoadModule(error);
    if (!encoder)
        return {};
    QByteArray bytes;
    encoder(&image, formatCode, bitsPerPixel, error, &bytes);
    return bytes;
}

} // namespace platform::imaging::writers
