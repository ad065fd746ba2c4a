/*
 * Turns the view in use into a plain list of paths with their selection, which SelectedPaths then
 * narrows to the selected ones.
 */
#include "browser/commands/ViewItems.h"

#include "browser/commands/CommandWindow.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"

namespace browser::commands {

QList<ListedFile> ViewItems(const CommandWindow& main)
{
    QList<ListedFile> items;
    // The mode alone decides which view is read, so rows selected in the other one do not count.
    if (main.thumbnailMode()) {
        const ThumbnailView* view = main.thumbnailView();
        for (int i = 0; i < view->firstPendingRow(); ++i)
            items.append({view->pathAt(i), view->item(i)->isSelected()});
    } else {
        const DetailView* view = main.detailView();
        for (int i = 0; i < view->rowCount(); ++i)
            items.append({view->pathAt(i), view->rowSelected(i)});
    }
    return items;
}

QStringList SelectedPaths(const QList<ListedFile>& items)
{
    QStringList selected;
    for (const ListedFile& item : items) {
        if (item.selected)
            selected.append(item.path);
    }
    return selected;
}

} // namespace browser::commands
