#pragma once

#include <QPersistentModelIndex>

class QAbstractItemView;
class QMouseEvent;

namespace browser {

// What the user highlights in a file view is what the current-file commands act on: only
// the left button chooses (a right click opens the pop-up menu on the photo chosen
// before, which stays highlighted), and a key that moves the highlight chooses the item
// it moved to.

/// The press or release may change the view's highlight: the left button's only.
bool ButtonChooses(const QMouseEvent& event);

/// After a key press: the row the key moved the highlight to, or -1 when it stayed (a key
/// that moved only the focus frame, as Ctrl with an arrow does, leaves the highlight).
/// before: the view's current item as the key came.
int RowKeyMovedTo(const QAbstractItemView& view, const QPersistentModelIndex& before);

} // namespace browser
