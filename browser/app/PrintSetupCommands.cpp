#include "browser/app/PrintSetupCommands.h"

#include "browser/album/PhotoAlbum.h"
#include "browser/app/MainWindowPhotoSources.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/window/frmBrowserMain.h"
#include "printing/setup/SetupLaunchers.h"
#include "viewer/document/PrintHandOff.h"

namespace browser {

void InstallPrintSetups(frmBrowserMain& main)
{
    // The setups outlive no main window: closing it ends the process.
    static MainWindowPhotoSources* sources = nullptr;
    delete sources;
    sources = new MainWindowPhotoSources(main);
    printing::PrintSetupServices services;
    services.productName = globals().gsProductName;
    services.settings = &main.settingsStore();
    services.currentFile = [] { return globals().gsCurrentFile; };
    services.currentFolder = [] { return globals().gsPath; };
    services.mainWindow = &main;
    services.handOffPath = viewer::PrintHandOffPath();
    services.sources = sources;
    // A print settings file that carries its photos makes them the photo album.
    services.replaceAlbum = [](const QStringList& paths) {
        album::PhotoAlbum& album = album::ProcessAlbum();
        album.clear();
        for (const QString& path : paths)
            album.append(path);
    };
    printing::SetPrintLauncherContext(printing::SetupLauncherContext(services));
}

} // namespace browser
