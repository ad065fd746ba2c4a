#pragma once

#include <QString>

namespace platform {
class Shell;
}

namespace browser::slideshow {

/// "Set Photo as Wallpaper": the file as a 24-bit BMP in the user's private data folder,
/// then the desktop told to show it. A file that does not load changes nothing: the old
/// wallpaper file stays and the desktop is not told anything. False when nothing was set.
bool SetPhotoAsWallpaper(const QString& currentFile, platform::Shell& shell, const QString& wallpaperFile);

} // namespace browser::slideshow
