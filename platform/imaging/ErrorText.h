#pragma once

#include <QString>

#include "platform/imaging/Logging.h"

namespace platform::imaging {

/// Leaves message for a caller that asked for one; always false, so a failing step can
/// end with `return Failed(error, ...)`. A message nobody asked for goes to the log.
inline bool Failed(QString* error, const QString& message)
{
    if (error)
        *error = message;
    else
        qCDebug(lcImaging) << message; // the caller did not ask why: keep a trace
    return false;
}

} // namespace platform::imaging
