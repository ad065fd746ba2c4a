// LumoraExplorer: the photo browser. It reads no command line; everything starts
// from the main window's load handler.
#include <QApplication>
#include <QMimeDatabase>

#include "browser/app/RegisteredTools.h"
#include "browser/window/frmBrowserMain.h"
#include "platform/jobs/Job.h"
#include "platform/shell/TerminationSignals.h"
#include "platform/text/GeneralDate.h"
#include "platform/ui/StartupLog.h"
#include "platform/ui/WidgetPlaces.h"

int main(int argc, char** argv)
{
    platform::LogStartupStep("main entered");
    platform::PinLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumora Explorer"));
    platform::LogWidgetPlacesWhenAsked(app);
    platform::LogStartupStep("application made");
    // The folder tree asks the MIME database for its icons, and the first question reads
    // the whole database from disk: it is read meanwhile, while the main window is made.
    platform::jobs::JobRunner mimeDatabase(&app);
    mimeDatabase.start(
        [](const platform::jobs::JobControl&) { QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")); },
        {});
    browser::frmBrowserMain mainWindow;
    platform::LogStartupStep("main window made");
    platform::LogFirstPaint(&mainWindow);
    mainWindow.setToolRegistration(browser::RegisterTools);
    platform::CloseOnTerminationSignal(&mainWindow);
    mainWindow.Form_Load();
    // A close during start-up (the first listing runs inside it) has already ended the run.
    if (mainWindow.hasClosed())
        return 0;
    return QApplication::exec();
}
