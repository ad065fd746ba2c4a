#pragma once

#include <QString>

namespace media {

/// The caption of the media windows' message boxes.
inline QString ProgramTitle()
{
    return QStringLiteral("Lumora Explorer");
}

} // namespace media
