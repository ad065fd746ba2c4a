// Trailbook: the GPS mapping program, started on its own or by LumoraExplorer with a
// photo's path, latitude, longitude and elevation as separate arguments.
#include <QApplication>

#include "platform/settings/SettingsStore.h"
#include "platform/shell/TerminationSignals.h"
#include "platform/ui/MessageBoxes.h"
#include "trailbook/dialogs/FileChooser.h"
#include "trailbook/dialogs/WidgetDialogs.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/HostedControls.h"
#include "trailbook/window/MapViews.h"
#include "trailbook/window/frmMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trailbook"));
    trailbook::TrailbookState state; // SetDefaultMarkerStyle, InitMapDefaults
    trailbook::WidgetDialogs dialogs;
    trailbook::WidgetFileChooser files;
    trailbook::MapViews maps;
    trailbook::HostedControls controls(QApplication::applicationDirPath());
    trailbook::frmMain mainWindow({state, dialogs, files, platform::messageBoxes(),
                                   platform::SettingsStore::forApplication(QStringLiteral("Trailbook")), maps,
                                   &controls});
    platform::closeOnTerminationSignal(&mainWindow);
    mainWindow.MDIForm_Load(QApplication::arguments().mid(1));
    mainWindow.show();
    return QApplication::exec();
}
