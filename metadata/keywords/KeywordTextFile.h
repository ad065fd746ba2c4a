#pragma once

#include <QMap>
#include <QString>

#include "platform/imaging/headers/PhotoHeadReader.h"

namespace platform::imaging {
class Image;
class OpenedPhoto;
} // namespace platform::imaging

namespace metadata {

/// The one door to the keyword text kept in an image file (its description). Every window
/// and tool reads and writes the keyword text through this pair, never through the slot
/// number, so that how the text is reached can change without them.

/// The file's keyword text as stored (page 0): empty when the file has none or cannot be
/// read. Never throws. NormalizeKeywordText (KeywordText.h) gives it the form windows show.
QString ReadKeywordText(const QString& path);

/// The same from a file already opened for other reads, so that it is not opened twice.
QString ReadKeywordText(platform::imaging::OpenedPhoto& photo);

/// The same through a reader that goes from photo to photo reading their heads alone (the
/// search), with whether the file reads as an image at all.
platform::imaging::PhotoHeadReader::TextRead ReadKeywordText(platform::imaging::PhotoHeadReader& reader,
                                                             const QString& path);

/// Replaces the file's keyword text in place: the pixels are not encoded again and every
/// other field stays as it was; the file is rewritten through a temporary file and a
/// rename. An empty text removes the description. On failure the file is untouched and
/// *error says why.
bool WriteKeywordText(const QString& path, const QString& text, QString* error = nullptr);
/// The same, with other text slots (the general tags) written in the same one rewrite.
bool WriteKeywordText(const QString& path, const QString& text, QMap<int, QString> otherSlots,
                      QString* error = nullptr);

/// Sets the keyword text that the next save of a held image writes, exactly as given: for
/// windows that save re-encoded pixels anyway (viewer, batch runs).
void SetKeywordText(platform::imaging::Image& image, const QString& text);

} // namespace metadata
