#pragma once

#include <QString>

namespace photoapps::convert {

/// The output folder as the folder tree gives it: the path with a "/" at its end.
QString OutputFolderFor(const QString& pickedFolder);

/// The photo's name for its output: its file name without the last four characters when a
/// "." stands among its last five ("house.tif" -> "house", "x.jpeg" -> "x."), else the whole
/// file name ("abc" stays "abc"). Only the file name counts, never its folders.
QString OutputBaseName(const QString& sourcePath);

/// folder & prefix & base name & suffix & extension.
QString OutputPath(const QString& folder, const QString& prefix, const QString& sourcePath, const QString& suffix,
                   const QString& extension);

} // namespace photoapps::convert
