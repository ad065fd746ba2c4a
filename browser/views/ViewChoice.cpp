/*
 * Tells whether a mouse or key event changes a view's highlight; only rows are compared, and a
 * move counts only if the new row is selected.
 */
#include "browser/views/ViewChoice.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace browser {

bool ButtonChooses(const QMouseEvent& event)
{
    return event.button() == Qt::LeftButton;
}

int RowKeyMovedTo(const QAbstractItemView& view, const QPersistentModelIndex& before)
{
    const QModelIndex now = view.currentIndex();
    if (!now.isValid() || (before.isValid() && now.row() == before.row()))
        return -1;
    return view.selectionModel()->isSelected(now) ? now.row() : -1;
}

} // namespace browser
