#pragma once

#include <QString>

namespace viewer {

/// The file a window writes for the single-image print setup to print: "VUzuvudu2Zizar.jpg"
/// in the user's private data folder (made when missing). Its content is an uncompressed
/// EXIF TIFF, whatever the name says.
QString PrintHandOffPath();

/// The format, depth and quality factor the hand-off file is written with.
inline constexpr int kHandOffFormat = 96;
inline constexpr int kHandOffBits = 24;
inline constexpr int kHandOffQuality = 2;

} // namespace viewer
