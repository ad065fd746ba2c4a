#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class Shell;

/// The desktops whose own wallpaper setting we know; any other gets feh, which paints the
/// root window of a plain X session.
enum class Desktop
{
    Gnome,
    Mate,
    Xfce,
    Kde,
    Other,
};

/// The desktop named by XDG_CURRENT_DESKTOP (a ":"-separated list; the first known wins).
Desktop DesktopFromName(const QString& xdgCurrentDesktop);

/// One program start: the program and its arguments, never a command line.
struct ProgramCall
{
    QString program;
    QStringList arguments;
};

/// The program starts that make the picture file the desktop's wallpaper.
std::vector<ProgramCall> WallpaperCalls(Desktop desktop, const QString& pictureFile);

/// Makes the picture file the wallpaper of the running desktop through the shell; false
/// when a start could not be made.
bool SetWallpaper(const QString& pictureFile, Shell& shell,
                  const QString& xdgCurrentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP"));

/// Where the wallpaper picture lives: "Wallpaper.bmp" in the user's private data folder.
QString WallpaperFilePath();

} // namespace platform
