// Trailbook: the GPS mapping program, started on its own or by LumoraExplorer with a
// photo's path, latitude, longitude and elevation as separate arguments.
#include <QApplication>

#include "platform/settings/SettingsStore.h"
#include "platform/shell/TerminationSignals.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WidgetPlaces.h"
#include "trailbook/dialogs/WidgetDialogs.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/state/StartupCommandLine.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/HostedControls.h"
#include "trailbook/window/frmMain.h"

int main(int argc, char** argv)
{
    // The arguments are a photo's path and the values of its keyword text, whatever those
    // hold; Qt takes options of its own (-stylesheet, -platformpluginpath ...) from the
    // arguments it is given, so it is given the program's name alone.
    const QStringList arguments = trailbook::ProgramArguments(argc, argv);
    int qtArgumentCount = 1;
    char* qtArguments[] = {argv[0], nullptr};
    QApplication app(qtArgumentCount, qtArguments);
    QApplication::setApplicationName(QStringLiteral("Trailbook"));
    platform::LogWidgetPlacesWhenAsked(app); // for end-to-end checks, when they ask
    trailbook::TrailbookState state;         // SetDefaultMarkerStyle, InitMapDefaults
    trailbook::WidgetDialogs dialogs;
    trailbook::MapViewManager maps(state);
    trailbook::HostedControls controls(QApplication::applicationDirPath());
    trailbook::frmMain mainWindow({state, dialogs, platform::messageBoxes(),
                                   platform::SettingsStore::forApplication(QStringLiteral("Trailbook")), maps,
                                   &controls});
    mainWindow.attachMaps(maps);
    platform::CloseOnTerminationSignal(&mainWindow);
    mainWindow.MDIForm_Load(arguments);
    mainWindow.show();
    return QApplication::exec();
}
