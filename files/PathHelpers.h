#pragma once

#include <QString>
#include <optional>

namespace files {

/// True when a plain file matches the path: not a folder, not hidden (a name starting
/// with "."), not a device, socket or pipe. "*" and "?" in the file-name part act as a
/// pattern, matched without regard to case as the folder views match: "/photos/*.jpg"
/// is true when any such file exists. Never fails; any failure counts as false.
bool FileExists(const QString& path);

/// The part after the last "/" (empty when the path ends with "/"), or the whole text
/// when it holds no "/".
QString FileNameOfPath(const QString& path);

/// The name without its last four characters (a dot and a three-letter extension):
/// "IMG_0001.JPG" gives "IMG_0001", "a.jpeg" gives "a.". A four-character name gives the
/// empty text; a shorter one cannot be shortened and gives no result.
std::optional<QString> StripExtension(const QString& fileName);

/// Whether a file-name part holds a pattern character.
bool HasWildcard(const QString& fileName);

} // namespace files
