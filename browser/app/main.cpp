// LumoraExplorer: the photo browser. It reads no command line; everything starts
// from the main window's load handler.
#include <QApplication>

#include "browser/app/RegisteredTools.h"
#include "browser/frmBrowserMain.h"
#include "platform/shell/TerminationSignals.h"
#include "platform/ui/ControlPlaces.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumora Explorer"));
    platform::logControlPlaces(); // for end-to-end checks, when they ask
    browser::frmBrowserMain mainWindow;
    mainWindow.setToolRegistration(browser::RegisterTools);
    platform::closeOnTerminationSignal(&mainWindow);
    mainWindow.Form_Load();
    // A close during start-up (the first listing runs inside it) has already ended the run.
    if (mainWindow.hasClosed())
        return 0;
    return QApplication::exec();
}
