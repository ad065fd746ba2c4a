#pragma once

#include <QString>

namespace media {

/// The caption of the media windows' message boxes.
inline QString programTitle()
{
    return QStringLiteral("Lumora Explorer");
}

} // namespace media
