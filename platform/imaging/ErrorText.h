#pragma once

#include <QString>

namespace platform::imaging {

/// Leaves message for a caller that asked for one; always false, so a failing step can
/// end with `return Failed(error, ...)`.
inline bool Failed(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace platform::imaging
