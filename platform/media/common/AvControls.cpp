#include "platform/media/common/AvControls.h"

#include <QCoreApplication>
#include <QLibrary>

namespace platform::media {

namespace {

// The module, loaded once and kept for the rest of the run (its controls' code lives there).
QFunctionPointer Maker(const char* name, QString* error)
{
    static QLibrary module;
    if (!module.isLoaded()) {
        module.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/LumoraMediaAv"));
        if (!module.load()) {
            if (error)
                *error = QStringLiteral("the movie functions cannot be loaded: %1").arg(module.errorString());
            return nullptr;
        }
    }
    const QFunctionPointer maker = module.resolve(name);
    if (!maker && error)
        *error = QStringLiteral("the movie functions are incomplete: %1").arg(module.errorString());
    return maker;
}

} // namespace

std::unique_ptr<ConvertControl> CreateAvConvertControl(QString* error)
{
    using Make = ConvertControl* (*)();
    const auto make = reinterpret_cast<Make>(Maker(kCreateConvertControl, error));
    return std::unique_ptr<ConvertControl>(make ? make() : nullptr);
}

std::unique_ptr<MovieControl> CreateAvMovieControl(QString* error)
{
    using Make = MovieControl* (*)();
    const auto make = reinterpret_cast<Make>(Maker(kCreateMovieControl, error));
    return std::unique_ptr<MovieControl>(make ? make() : nullptr);
}

} // namespace platform::media
