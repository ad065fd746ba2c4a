/*
 * Connects the dispatch point to the windows it can open, by storing one callable per image tool,
 * target or command. Nothing opens during registration: a callable runs when the dispatch point
 * calls it, and where it needs the current file, folder or settings beyond its argument it reads
 * them at that moment. The image viewer gets its surroundings as a bundle from ViewerServicesFor.
 */
#include "browser/RegisteredTools.h"

#include <QPointer>

#include "browser/BrowserGlobals.h"
#include "browser/ToolDispatch.h"
#include "browser/frmBrowserMain.h"
#include "media/MediaTools.h"
#include "metadata/frmToolTagEdit.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/scanner/SaneScanner.h"
#include "platform/settings/SettingsStore.h"
#include "viewer/window/ViewerInstance.h"

namespace browser {

namespace {

// The product name and software text are fixed when the bundle is built, while the callbacks read
// the globals at each call and so follow a later change of file or folder. The bundle refers to
// mainWindow and must not be used after it.
viewer::ViewerServices ViewerServicesFor(frmBrowserMain& mainWindow)
{
    // Static because the bundle carries bare pointers to both objects, which have to stay valid
    // after this function returns.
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

// Image tool 1: the metadata text editor, modal over the main window.
void OpenTagEditor(QWidget* owner, const QString& currentFile)
{
    const BrowserGlobals& g = globals();
    metadata::frmToolTagEdit editor(currentFile, g.gsProductName, g.jpegQuality, owner);
    editor.exec();
}

} // namespace

void RegisterTools(ToolDispatch& dispatch, frmBrowserMain& mainWindow)
{
    dispatch.registerImageTool(
        0, [&mainWindow](const QString&) { viewer::ShowImageViewer(ViewerServicesFor(mainWindow), &mainWindow); });
    // A QPointer turns null when the main window is destroyed, so the callables below then pass a
    // null owner, not a dangling one.
    const QPointer<QWidget> window(&mainWindow);
    dispatch.registerImageTool(1, [window](const QString& file) { OpenTagEditor(window.data(), file); });
    dispatch.registerTarget(OpenTarget::MediaPlayer,
                            [window](const QString& file) { media::openVideoPlayer(window.data(), file); });
    dispatch.registerCommand(QStringLiteral("frmVideoCaptureII"),
                             [window] { media::openVideoCaptureII(window.data()); });
    dispatch.registerCommand(QStringLiteral("frmVideo"), [window] {
        static platform::imaging::WidgetImageDialogs dialogs;
        media::openVideoWindow(window.data(), globals().gsCurrentFile, globals().gsPath,
                               platform::SettingsStore::forApplication(QStringLiteral("Lumora Explorer")), dialogs);
    });
}

} // namespace browser
