// The peer of the start-up benchmark: the least a Qt program does to put a window on the
// screen (an application object and a main window shown), with the same first-paint log as
// the programs it is compared with.
#include <QApplication>
#include <QMainWindow>

#include "platform/ui/StartupLog.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    platform::LogFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
