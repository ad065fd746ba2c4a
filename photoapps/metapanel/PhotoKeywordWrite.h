#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "photoapps/batch/BatchLoop.h"

namespace photoapps::metapanel {

/// Keyword and value pairs, applied in order.
using EditList = std::vector<std::pair<QString, QString>>;

/// Adds a pair when value is not empty. Line breaks and NULs become blanks, in the keyword
/// and the value, so no text a receiver, a file or a paste brings can start a line of its
/// own in the keyword text; everything else is kept as typed.
void AddEdit(EditList& edits, const QString& keyword, const QString& value);

/// Rewrites one photo's keyword text with the edits applied, in place and metadata only:
/// its pixels, pages, frames and every other field stay as they were. The text is read
/// back afterwards; false with the reason when the write or the read-back fails.
bool WritePhotoKeywords(const QString& path, const EditList& edits, QString* error);

/// A write over photos: photos that cannot hold keywords are skipped without a word, each
/// other photo written under its own failure trap; progress is told the position (from 1)
/// before each photo.
BatchReport WriteKeywordsInto(const QStringList& photos, const EditList& edits,
                              const std::function<void(int)>& progress = {});

} // namespace photoapps::metapanel
