// Trailbook: the GPS mapping program, started on its own or by LumoraExplorer with a
// photo's path and position as separate arguments.
#include <QApplication>

#include "platform/shell/TerminationSignals.h"
#include "trailbook/frmMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trailbook"));
    trailbook::frmMain mainWindow;
    platform::closeOnTerminationSignal(&mainWindow);
    mainWindow.show();
    return QApplication::exec();
}
