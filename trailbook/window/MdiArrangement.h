#pragma once

#include <QObject>

class QMdiArea;
class QMdiSubWindow;

namespace trailbook {

/// Keeps the child windows of the main window's MDI area in view: a new window opens inside
/// the area, a window left sticking out when the area shrinks (a panel shown below it, a
/// smaller main window) moves back in, shrinking no further than its minimum, and the tiles
/// keep each window's minimum too.
class MdiArrangement : public QObject
{
    Q_OBJECT

public:
    explicit MdiArrangement(QMdiArea* area);

    QMdiArea* area() const { return m_area; }
    /// Adds the window as a child, sized to hold its contents and placed in view.
    QMdiSubWindow* addWindow(QWidget* window);
    /// Tile horizontal stacks the windows (they are laid out along the vertical axis), tile
    /// vertical puts them side by side. Minimised windows keep their place.
    void tile(Qt::Orientation along);
    /// Lines the minimised windows up along the bottom edge.
    void arrangeIcons();
    /// Moves every window that sticks out of the area back in.
    void keepAllInside();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiArea* m_area;
    // The area's viewport as it was when watching began: the filter still sees the viewport's
    // last events while the area is being destroyed, when the area may no longer be asked.
    QObject* m_viewport;
};

} // namespace trailbook
