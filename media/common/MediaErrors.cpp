/*
 * Turns MediaError exceptions into text, so that callers handle a refused call as a value or a
 * message. Other exception types pass through.
 */
#include "media/common/MediaErrors.h"

#include "media/common/ProgramTitle.h"
#include "platform/media/common/Guarded.h"
#include "platform/ui/MessageBoxes.h"

namespace media {

ErrorReport MessageBoxReport(QWidget* parent)
{
    // The parent pointer is captured, so the report must not be called after that widget is gone.
    return [parent](const QString& text) { platform::messageBoxes().inform(parent, ProgramTitle(), text); };
}

std::optional<QString> Refusal(const std::function<void()>& call, const ErrorWording& wording)
{
    try {
        call();
        return std::nullopt;
    } catch (const platform::media::MediaError& e) {
        qCDebug(lcMedia) << "refused:" << e.number() << e.description();
        return wording ? wording(e) : e.description();
    }
}

bool ReportErrors(const ErrorReport& report, const std::function<void()>& call, const ErrorWording& wording)
{
    const std::optional<QString> refused = Refusal(call, wording);
    // An empty report is allowed: the message is dropped, but false is still returned.
    if (refused && report)
        report(*refused);
    return !refused;
}

} // namespace media
