/*
 * Turns exceptions into a log line and a false result, and gives MediaError its own std::string so
 * that the pointer from what() stays valid as long as the exception.
 */
#include "platform/media/common/Guarded.h"

Q_LOGGING_CATEGORY(lcMedia, "lumora.media")

namespace platform::media {

MediaError::MediaError(int number, QString description)
    : m_number(number)
    , m_description(std::move(description))
    , m_what(m_description.toStdString())
{
}

bool Guarded(const char* what, const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const MediaError& e) {
        // Caught ahead of its base std::exception, so that the error number reaches the log.
        qCDebug(lcMedia) << what << "failed:" << e.number() << e.description();
    } catch (const std::exception& e) {
        qCDebug(lcMedia) << what << "failed:" << e.what();
    }
    return false;
}

} // namespace platform::media
