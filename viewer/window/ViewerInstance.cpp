/*
 * Keeps one viewer window for the process and creates it on demand.
 */
#include "viewer/window/ViewerInstance.h"

#include <QPointer>

#include "viewer/window/frmToolImageDisplay.h"

namespace viewer {

namespace {

QPointer<frmToolImageDisplay>& sharedWindow()
{
    // QPointer turns null when the window is destroyed, so the next request makes a new one.
    static QPointer<frmToolImageDisplay> instance;
    return instance;
}

} // namespace

frmToolImageDisplay* ShowImageViewer(const ViewerServices& services, QWidget* owner)
{
    QPointer<frmToolImageDisplay>& instance = sharedWindow();
    // The services and owner count only when a window is made; an open one keeps its own.
    if (!instance)
        instance = new frmToolImageDisplay(services, owner);
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

frmToolImageDisplay* ImageViewerForDialogs(const ViewerServices& services)
{
    QPointer<frmToolImageDisplay>& instance = sharedWindow();
    if (!instance)
        instance = new frmToolImageDisplay(services, nullptr);
    return instance;
}

frmToolImageDisplay* ImageViewerInstance()
{
    return sharedWindow();
}

} // namespace viewer
