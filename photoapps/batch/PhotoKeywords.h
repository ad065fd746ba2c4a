#pragma once

#include <QString>

namespace photoapps {

/// The photo's keyword text as its file holds it (comment slot 3); empty when it has none.
QString ReadPhotoKeywordText(const QString& path);

} // namespace photoapps
