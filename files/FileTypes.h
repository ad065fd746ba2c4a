#pragma once

#include <QString>

namespace files {

/// File-type tests. Each upper-cases the whole path and looks for its extensions as
/// plain substrings anywhere in it: ".TIF" also matches "A.TIFF", "photo.tif.bak" and a
/// folder named "scan.tif". Callers rely on exactly that, so no test looks at where
/// the match lies.
bool IsTaggableImage(const QString& path);     ///< .TIF .JPG .GIF .PNG .DIC: comment slots are read and written
bool IsMediaFile(const QString& path);         ///< .AVI .MPG .MOV .WAV .MP2 .MP3
bool IsImageListFile(const QString& path);     ///< .IFL photo album files
bool IsPrintSettingsFile(const QString& path); ///< .LY2 print settings files
bool IsTiffFile(const QString& path);
bool IsPngFile(const QString& path);
bool IsDicomFile(const QString& path);
bool IsMpegFile(const QString& path);
bool IsMovFile(const QString& path);

/// The 43 ";"-separated patterns the folder views list, in their fixed order
/// ("*.FPX" stands twice). Every pattern is five characters long, so that the list's
/// length / 6 - 1, rounded, is the number of the last pattern.
extern const QString gsImageFilePatternDefault;

/// The number of the last pattern of a pattern list built like gsImageFilePatternDefault.
int LastPatternIndex(const QString& patternList);

/// The display name of an imaging format code, or the empty text for an unknown code.
QString FileFormatName(int formatCode);

} // namespace files
