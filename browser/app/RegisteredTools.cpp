/*
 * Binds each tool and command name to a lambda that opens a viewer, editor, media, conversion or
 * print window when the command is dispatched. Registration happens once, so values that change,
 * such as the current file, are read inside the lambdas or through getters and not captured here.
 * The print context is installed in the same pass, because the print lambdas and the viewer's
 * print service open setups that depend on it.
 */
#include "browser/app/RegisteredTools.h"

#include <QCoreApplication>
#include <QPointer>

#include "browser/app/BatchConversionCommand.h"
#include "browser/app/PhotoMetadataCommands.h"
#include "browser/app/PrintSetupCommands.h"
#include "browser/app/ToolWindows.h"
#include "browser/commands/ScannerSource.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/common/CommandNames.h"
#include "browser/common/ToolDispatch.h"
#include "browser/window/frmBrowserMain.h"
#include "media/MediaTools.h"
#include "metadata/editor/frmToolTagEdit.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/settings/SettingsStore.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/launchers/PrintCommands.h"
#include "printing/launchers/PrintLaunchers.h"
#include "printing/setup/SetupLaunchers.h"
#include "viewer/window/ViewerInstance.h"
#include "viewer/window/frmToolImageDisplay.h"

namespace browser {

namespace {

// Gathers what the viewer may ask of the browser. It is called anew for each opening.
viewer::ViewerServices viewerServicesFor(frmBrowserMain& mainWindow)
{
    // The services carry a bare pointer to this, so it must live on after the return; static gives
    // it that.
    static platform::imaging::WidgetImageDialogs dialogs;
    viewer::ViewerServices services;
    services.productName = globals().gsProductName;
    services.softwareText = globals().gsProductName + QLatin1Char(' ') + ProgramVersionText();
    // Getters, not values: the viewer can stay open while the user moves to another file or
    // folder, and each call gives the state of that moment. The product name above is plain text,
    // fixed when the services are made.
    services.currentFile = [] { return globals().gsCurrentFile; };
    services.currentFolder = [] { return globals().gsPath; };
    services.jpegQuality = [] { return globals().jpegQuality; };
    services.updateImageInImageList = [&mainWindow] { mainWindow.UpdateImageInImageList(); };
    // The path is not used: the single-image setup prints from the hand-off file whose path
    // InstallPrintSetups has put in the print context.
    services.openPrintSetup = [](const QString&) { printing::OpenSingleImagePrintSetup(); };
    services.settings = &platform::SettingsStore::forApplication(QStringLiteral("Lumora Explorer"));
    services.dialogs = &dialogs;
    // The source chosen in File > Import > TWAIN is the one the viewer scans from.
    services.scanner = &commands::ProcessScanner();
    return services;
}

// Image tool 1: the metadata text editor, modal over the main window.
void openTagEditor(QWidget* owner, const QString& currentFile)
{
    const BrowserGlobals& g = globals();
    metadata::frmToolTagEdit editor(currentFile, g.gsProductName, g.jpegQuality, owner);
    editor.exec();
}

} // namespace

void RegisterTools(ToolDispatch& dispatch, frmBrowserMain& mainWindow)
{
    // The file passed in is ignored, since the viewer learns the current file from its services.
    dispatch.registerImageTool(
        0, [&mainWindow](const QString&) { viewer::ShowImageViewer(viewerServicesFor(mainWindow), &mainWindow); });
    RegisterToolWindows(dispatch, mainWindow);
    // Reads null once the main window is gone, so the lambdas holding it pass a null owner and not
    // a dangling one. The lambdas that capture mainWindow by reference need it alive whenever they
    // run.
    const QPointer<QWidget> window(&mainWindow);
    dispatch.registerImageTool(1, [window](const QString& file) { openTagEditor(window.data(), file); });
    dispatch.registerTarget(OpenTarget::MediaPlayer,
                            [window](const QString& file) { media::OpenVideoPlayer(window.data(), file); });
    // A command carries no file, so this one plays the current file at the time of the call; the
    // target above plays the file it is given.
    dispatch.registerCommand(command::kMediaPlayer,
                             [window] { media::OpenVideoPlayer(window.data(), globals().gsCurrentFile); });
    dispatch.registerCommand(command::kBatchConversion,
                             [&mainWindow] { mnuBatchConversionApplication_Click(mainWindow); });
    dispatch.registerCommand(command::kDateStamp, [&mainWindow] { mnuAddDateTimeStampApplication_Click(mainWindow); });
    dispatch.registerCommand(command::kGpsWaypoints, [&mainWindow] { mnuAddGPSWaypoints_Click(mainWindow); });
    dispatch.registerCommand(command::kPhotoMetadata, [&mainWindow] { mnuAddPhotoMetadata_Click(mainWindow); });
    dispatch.registerCommand(command::kVideoConverter, [window] { media::OpenVideoConverter(window.data()); });
    // File > Import > TWAIN > Acquire and the toolbar's capture button: the viewer, then a scan.
    dispatch.registerCommand(command::kAcquireTwain, [&mainWindow] {
        // A null result means there is no viewer window to scan into, and the command ends there.
        if (auto* viewerWindow = viewer::ShowImageViewer(viewerServicesFor(mainWindow), &mainWindow))
            viewerWindow->AcquireTwain();
    });
    // Sets the launcher context that the print commands below work from; it has to be in place
    // before any of them is run.
    InstallPrintSetups(mainWindow);
    dispatch.registerCommand(command::kPrintPhotos, [] { printing::OpenMultiImagePrintSetup(); });
    dispatch.registerCommand(command::kPrinterSetup, [window] {
        // A running job draws on this printer on its own thread: nothing may touch it meanwhile.
        if (printing::RefusedWhilePrinting())
            return;
        printing::printerSetup().showSetup(printing::SystemPrinter(), window.data());
    });
    dispatch.registerTarget(OpenTarget::PrintSetup, [](const QString&) { printing::OpenPrintSettingsFile(); });
    dispatch.registerCommand(command::kCaptureVideo, [window] { media::OpenVideoCaptureII(window.data()); });
    dispatch.registerCommand(command::kVideoCapturePlayer, [window] {
        // Passed to the video window by reference, so it must outlive this lambda's call. It is a
        // separate object from the viewer's dialogs.
        static platform::imaging::WidgetImageDialogs dialogs;
        media::OpenVideoWindow(window.data(), globals().gsCurrentFile, globals().gsPath,
                               platform::SettingsStore::forApplication(QStringLiteral("Lumora Explorer")), dialogs,
                               // The frame is written where the single-image setup prints from.
                               [](QWidget*, const QString&) { printing::OpenSingleImagePrintSetup(); });
    });
}

} // namespace browser
