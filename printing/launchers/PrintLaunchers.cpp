/*
 * Opens the two print setup windows from a context the program installs, keeping at most one of
 * each. A guarded pointer per kind remembers the open window; when it is null the context's
 * factory makes a new one, otherwise the existing one is raised. Install the context before
 * opening: without a factory no setup window appears.
 */
#include "printing/launchers/PrintLaunchers.h"

#include <QDir>

#include "files/FileTypes.h"
#include "platform/settings/PrivateFolders.h"
#include "printing/launchers/FixedPrintSetup.h"
#include "printing/launchers/PrintCommands.h"
#include "printing/list/PrintList.h"

namespace printing {

namespace {

PrintLauncherContext& context()
{
    static PrintLauncherContext current;
    return current;
}

// QPointer turns null when the window is deleted, which is how a closed setup is told from an open
// one.
QPointer<QWidget>& multiImageSetup()
{
    static QPointer<QWidget> window;
    return window;
}

QPointer<QWidget>& singleImageSetup()
{
    static QPointer<QWidget> window;
    return window;
}

void bringForward(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

QString privateHandOffPath()
{
    return QDir(platform::PrivateDataFolder()).filePath(QStringLiteral("VUzuvudu2Zizar.jpg"));
}

} // namespace

void SetPrintLauncherContext(const PrintLauncherContext& newContext)
{
    context() = newContext;
}

QStringList PrintablePhotoSet(const QStringList& photoSet)
{
    QStringList printable;
    for (const QString& path : photoSet)
        if (!files::IsImageListFile(path) && !files::IsPrintSettingsFile(path))
            printable << path;
    return printable;
}

PrintLauncherContext DefaultPrintLauncherContext(QWidget* mainWindow, std::function<QStringList()> photoSet)
{
    PrintLauncherContext c;
    c.mainWindow = mainWindow;
    c.photoSet = std::move(photoSet);
    c.handOffPath = privateHandOffPath();
    // Runs against the installed context, not against c, so a photoSet replaced after this call is
    // the one used.
    c.createMultiImageSetup = [] {
        frmPrint::lstTiffs().setItems(PrintablePhotoSet(context().photoSet()));
        return new FixedPrintSetup(QStringLiteral("Multi-Image Print Setup"), DefaultMultiImageValues(),
                                   frmPrint::lstTiffs());
    };
    c.createSingleImageSetup = [] {
        // Filled before the window is built, because its constructor reads the count.
        frmPrint::lstTiffs().setItems({context().handOffPath});
        return new FixedPrintSetup(QStringLiteral("Single-Image Print Setup"), DefaultSingleImageValues(),
                                   frmPrint::lstTiffs());
    };
    return c;
}

void OpenMultiImagePrintSetup()
{
    QPointer<QWidget>& setup = multiImageSetup();
    if (!setup && context().createMultiImageSetup) {
        setup = context().createMultiImageSetup();
        // Without deletion on close the QPointer would stay set, and the next call would raise the
        // old window instead of refilling the list.
        setup->setAttribute(Qt::WA_DeleteOnClose);
    }
    QWidget* main = context().mainWindow;
    // The setup is raised last in each round, so it ends in front of the main window.
    for (int round = 0; round < 2; ++round) {
        if (main)
            bringForward(main);
        if (setup)
            bringForward(setup);
    }
}

void OpenSingleImagePrintSetup()
{
    QPointer<QWidget>& setup = singleImageSetup();
    if (!setup && context().createSingleImageSetup) {
        setup = context().createSingleImageSetup();
        setup->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (setup)
        bringForward(setup);
}

QWidget* OpenMultiImageSetupWindow()
{
    return multiImageSetup();
}

QWidget* OpenSingleImageSetupWindow()
{
    return singleImageSetup();
}

} // namespace printing
