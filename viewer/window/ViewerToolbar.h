#pragma once

#include <QVector>

class QAction;
class QToolBar;

namespace viewer {

/// Toolbar1: 22 buttons by 1-based index, separators included (their slots are null).
/// Buttons 21 and 22 are made invisible.
QVector<QAction*> BuildViewerToolbar(QToolBar* bar);

/// The buttons whose commands belong to the editing tools and stay disabled until those exist.
bool IsEditingButton(int index);

enum ToolbarButton
{
    OpenButton = 1,
    SaveButton = 2,
    PrintButton = 4,
    AcquireButton = 5,
    ZoomInButton = 14,
    ZoomOutButton = 15
};

} // namespace viewer
