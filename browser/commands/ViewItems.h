#pragma once

#include <QList>
#include <QStringList>

#include "browser/commands/FileOperation.h"

namespace browser::commands {

class CommandWindow;

/// The items of the view in use (the thumbnails `LEADImgList1` or the list `lvSelected`),
/// each as the full path it stands for and whether it is selected, in view order; the
/// thumbnail view's pending cells are not items yet. Each item names its own file, so a
/// command acts on what the user clicked even where the view and the listed files
/// (`lbFilTiffs`) disagree: the album tiled while the list view is in use leaves the
/// folder's rows in the list and the album's photos in the listed files.
QList<ListedFile> ViewItems(const CommandWindow& main);

/// The paths of the selected items, in view order.
QStringList SelectedPaths(const QList<ListedFile>& items);

} // namespace browser::commands
