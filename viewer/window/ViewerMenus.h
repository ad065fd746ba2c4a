#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMenuBar;

namespace viewer {

/// Builds the viewer's menu bar from its table; every item and menu is reachable by its
/// name (QAction::objectName()). Items are created enabled and do nothing until wired.
QHash<QString, QAction*> BuildViewerMenus(QMenuBar* bar);

/// The items of the editing menus (Edit's editing items, Image, Colors), which stay
/// disabled until their commands exist.
bool IsEditingCommand(const QString& name);

} // namespace viewer
