#include "browser/RegisteredTools.h"

#include "browser/BrowserGlobals.h"
#include "browser/ToolDispatch.h"
#include "browser/ToolWindows.h"
#include "browser/frmBrowserMain.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/scanner/SaneScanner.h"
#include "platform/settings/SettingsStore.h"
#include "viewer/window/ViewerInstance.h"

namespace browser {

namespace {

viewer::ViewerServices ViewerServicesFor(frmBrowserMain& mainWindow)
{
    static platform::imaging::WidgetImageDialogs dialogs;
    static platform::scanner::SaneScanner scanner;
    viewer::ViewerServices services;
    services.productName = globals().gsProductName;
    services.softwareText = globals().gsProductName + QLatin1Char(' ') + ProgramVersionText();
    services.currentFile = [] { return globals().gsCurrentFile; };
    services.currentFolder = [] { return globals().gsPath; };
    services.jpegQuality = [] { return globals().jpegQuality; };
    services.updateImageInImageList = [&mainWindow] { mainWindow.UpdateImageInImageList(); };
    services.settings = &platform::SettingsStore::forApplication(QStringLiteral("Lumora Explorer"));
    services.dialogs = &dialogs;
    services.scanner = &scanner;
    return services;
}

} // namespace

void RegisterTools(frmBrowserMain& mainWindow, ToolDispatch& dispatch)
{
    dispatch.registerImageTool(
        0, [&mainWindow](const QString&) { viewer::ShowImageViewer(ViewerServicesFor(mainWindow), &mainWindow); });
    auto* tools = new ToolWindows(mainWindow);
    tools->AddMenuItems();
    dispatch.registerTarget(OpenTarget::PhotoAlbum, [tools](const QString& file) { tools->OpenImageListFile(file); });
}

} // namespace browser
