#pragma once

#include <QString>

#include "platform/imaging/Image.h"

namespace viewer {

/// The one place where the viewer reads and sets a photo's keyword text (its description),
/// so that a change of where that text lives is made here alone.

/// The file's keyword text, normalised (every line ending in CR LF, a final CR LF).
QString ReadPhotoKeywordText(const QString& path);
/// Sets the keyword text the next save of the image writes, exactly as given.
void SetPhotoKeywordText(platform::imaging::Image& image, const QString& text);

} // namespace viewer
