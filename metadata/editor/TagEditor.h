#pragma once

#include <QString>

namespace metadata {

/// The work of the metadata text editor, apart from its window.

/// The keyword text the editor shows for a file: its description slot, normalised
/// (trailing NULs gone, every line ending in CR LF, a final CR LF).
QString LoadEditorText(const QString& path);

/// The editor box's plain text as the description is kept: a text box gives line ends as
/// LF alone, the description holds CR LF.
QString EditedTextFromBox(const QString& plainText);

/// Writes the text into the file's description in place: the pixels are not encoded again
/// and every other field of the file stays as it was. On failure the file is untouched and
/// *error says why.
bool SaveEditorText(const QString& path, const QString& text, QString* error = nullptr);

} // namespace metadata
