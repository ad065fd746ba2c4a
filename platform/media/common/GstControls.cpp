#include "platform/media/common/GstControls.h"

#include "platform/component/ProgramModule.h"

namespace platform::media {

namespace {

QFunctionPointer Maker(const char* name, QString* error)
{
    QString reason;
    const QFunctionPointer maker = component::ModuleFunction(QStringLiteral("LumoraMediaGst"), name, &reason);
    if (!maker && error)
        *error = QStringLiteral("GStreamer could not be started: %1").arg(reason);
    return maker;
}

} // namespace

std::unique_ptr<PlayControl> CreateGstPlayControl(QString* error)
{
    using Make = PlayControl* (*)();
    const auto make = reinterpret_cast<Make>(Maker(kCreatePlayControl, error));
    return std::unique_ptr<PlayControl>(make ? make() : nullptr);
}

std::unique_ptr<CaptureControl> CreateGstCaptureControl(QString* error)
{
    using Make = CaptureControl* (*)();
    const auto make = reinterpret_cast<Make>(Maker(kCreateCaptureControl, error));
    return std::unique_ptr<CaptureControl>(make ? make() : nullptr);
}

} // namespace platform::media
