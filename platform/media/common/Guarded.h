#pragma once

#include <QLoggingCategory>
#include <functional>

#include "platform/media/common/MediaError.h"

Q_DECLARE_LOGGING_CATEGORY(lcMedia)

namespace platform::media {

/// Runs one call into a media control whose failure the caller does not report: a
/// control error (or any other exception) is logged and swallowed so the program goes
/// on. Returns whether the call ran to its end.
bool Guarded(const char* what, const std::function<void()>& call);

} // namespace platform::media
