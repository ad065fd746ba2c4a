/*
 * Sets the wallpaper by running each desktop's own settings tool. SetWallpaper() turns the
 * desktop's name into an enum value, that value into a list of program calls, and hands each call
 * to the given shell. The steps before the shell start nothing, so they can be checked without
 * changing a desktop.
 */
#include "platform/shell/Wallpaper.h"

#include <QUrl>

#include "platform/settings/PrivateFolders.h"
#include "platform/shell/Shell.h"

namespace platform {

Desktop DesktopFromName(const QString& xdgCurrentDesktop)
{
    struct Known
    {
        const char* name;
        Desktop desktop;
    };
    static constexpr Known kKnown[] = {
        {"GNOME", Desktop::Gnome}, {"UNITY", Desktop::Gnome}, {"MATE", Desktop::Mate},
        {"XFCE", Desktop::Xfce},   {"KDE", Desktop::Kde},
    };
    // "ubuntu:GNOME" gives Gnome: the first part matches no entry, the second does whatever its
    // case.
    for (const QString& part : xdgCurrentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const Known& known : kKnown) {
            if (part.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
                return known.desktop;
        }
    }
    return Desktop::Other;
}

std::vector<ProgramCall> WallpaperCalls(Desktop desktop, const QString& pictureFile)
{
    const QString gsettings = QStringLiteral("gsettings");
    // The GNOME keys hold a URI, so a blank in the path becomes %20; the other tools take the
    // plain path.
    const QString uri = QUrl::fromLocalFile(pictureFile).toString(QUrl::FullyEncoded);
    switch (desktop) {
    case Desktop::Gnome:
        // The light and dark styles have separate keys; both are set so that the picture shows in
        // either.
        return {
            {gsettings, {"set", "org.gnome.desktop.background", "picture-uri", uri}},
            {gsettings, {"set", "org.gnome.desktop.background", "picture-uri-dark", uri}},
        };
    case Desktop::Mate:
        return {{gsettings, {"set", "org.mate.background", "picture-filename", pictureFile}}};
    case Desktop::Xfce:
        return {{QStringLiteral("xfconf-query"),
                 {"-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitor0/workspace0/last-image", "-s", pictureFile}}};
    case Desktop::Kde:
        return {{QStringLiteral("plasma-apply-wallpaperimage"), {pictureFile}}};
    case Desktop::Other:
        break;
    }
    return {{QStringLiteral("feh"), {"--bg-fill", pictureFile}}};
}

bool SetWallpaper(const QString& pictureFile, Shell& shell, const QString& xdgCurrentDesktop)
{
    bool started = true;
    // startProgram() stands left of &&, so a failed first call does not keep the second from being
    // made.
    for (const ProgramCall& call : WallpaperCalls(DesktopFromName(xdgCurrentDesktop), pictureFile))
        started = shell.startProgram(call.program, call.arguments) && started;
    return started;
}

QString WallpaperFilePath()
{
    return PrivateDataFolder() + QStringLiteral("/Wallpaper.bmp");
}

} // namespace platform
