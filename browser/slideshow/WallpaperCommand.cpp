/*
 * Turns a picture file into the desktop wallpaper in a chain of steps: load, make the folder,
 * write the bitmap, restrict the file, tell the desktop. Each step runs only while done is still
 * true, so the wait cursor is restored at one place at the end.
 */
#include "browser/slideshow/WallpaperCommand.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/settings/PrivateFolders.h"
#include "platform/shell/Wallpaper.h"

Q_LOGGING_CATEGORY(lcWallpaper, "lumora.browser.wallpaper")

namespace browser::slideshow {

bool SetPhotoAsWallpaper(const QString& currentFile, platform::Shell& shell, const QString& wallpaperFile)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::imaging::Image image;
    bool done = image.load(currentFile);
    if (!done)
        qCDebug(lcWallpaper) << "not a picture, wallpaper left as it was:" << currentFile << image.lastError();
    if (done && !QDir().mkpath(QFileInfo(wallpaperFile).absolutePath()))
        done = false;
    if (done && !image.save(wallpaperFile, platform::imaging::format::Bmp, 24, 0)) {
        qCDebug(lcWallpaper) << "wallpaper file not written:" << wallpaperFile << image.lastError();
        done = false;
    }
    // A failure here is only logged and the wallpaper is still set.
    if (done && !platform::MakeFilePrivate(wallpaperFile)) // a copy of the user's photo
        qCDebug(lcWallpaper) << "wallpaper file left readable by others:" << wallpaperFile;
    // From here the result is the desktop's own answer, so a written file alone does not count as
    // success.
    if (done)
        done = platform::SetWallpaper(wallpaperFile, shell);
    QApplication::restoreOverrideCursor();
    return done;
}

} // namespace browser::slideshow
