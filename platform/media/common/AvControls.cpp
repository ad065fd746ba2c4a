/*
 * Obtains both controls by module and function name through MakeFromModule(), so this code needs
 * no direct reference to the classes that implement them.
 */
#include "platform/media/common/AvControls.h"

#include "platform/component/ProgramModule.h"

namespace platform::media {

namespace {

const QString kModule = QStringLiteral("LumoraMediaAv");
const QString kFailure = QStringLiteral("the movie functions cannot be loaded: %1");

} // namespace

std::unique_ptr<ConvertControl> CreateAvConvertControl(QString* error)
{
    // The template type must match what the exported function returns, since a lookup by name
    // cannot check it.
    return component::MakeFromModule<ConvertControl>(kModule, kCreateConvertControl, kFailure, error);
}

std::unique_ptr<MovieControl> CreateAvMovieControl(QString* error)
{
    return component::MakeFromModule<MovieControl>(kModule, kCreateMovieControl, kFailure, error);
}

} // namespace platform::media
