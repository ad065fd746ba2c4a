/*
 * Obtains the play and capture controls by module and function name through MakeFromModule(), so
 * this code needs no direct reference to the classes that implement them.
 */
#include "platform/media/common/GstControls.h"

#include "platform/component/ProgramModule.h"

namespace platform::media {

namespace {

const QString kModule = QStringLiteral("LumoraMediaGst");
const QString kFailure = QStringLiteral("GStreamer could not be started: %1");

} // namespace

std::unique_ptr<PlayControl> CreateGstPlayControl(QString* error)
{
    // The template type must match the exported function's return type, which a lookup by name
    // cannot check.
    return component::MakeFromModule<PlayControl>(kModule, kCreatePlayControl, kFailure, error);
}

std::unique_ptr<CaptureControl> CreateGstCaptureControl(QString* error)
{
    return component::MakeFromModule<CaptureControl>(kModule, kCreateCaptureControl, kFailure, error);
}

} // namespace platform::media
