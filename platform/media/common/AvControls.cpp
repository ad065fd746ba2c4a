#include "platform/media/common/AvControls.h"

#include "platform/component/ProgramModule.h"

namespace platform::media {

namespace {

QFunctionPointer Maker(const char* name, QString* error)
{
    QString reason;
    const QFunctionPointer maker = component::ModuleFunction(QStringLiteral("LumoraMediaAv"), name, &reason);
    if (!maker && error)
        *error = QStringLiteral("the movie functions cannot be loaded: %1").arg(reason);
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
