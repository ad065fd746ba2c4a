#pragma once

#include "viewer/window/ViewerServices.h"

class QWidget;

namespace viewer {

class frmToolImageDisplay;

/// Shows the one viewer window of the process, modeless over owner. A window already open
/// is only brought forward and keeps its file; otherwise a new one loads the current file.
frmToolImageDisplay* ShowImageViewer(const ViewerServices& services, QWidget* owner);

/// The open viewer window, or nullptr.
frmToolImageDisplay* ImageViewerInstance();

/// The viewer window of the process for a window that reads its picture (the Resize window
/// of another tool): the open one, or a new one made without being shown.
frmToolImageDisplay* ImageViewerForDialogs(const ViewerServices& services);

} // namespace viewer
