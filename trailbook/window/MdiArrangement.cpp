#include "trailbook/window/MdiArrangement.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "trailbook/window/MdiGeometry.h"

namespace trailbook {

namespace {

// Each new window opens one title bar lower and further right than the one before.
int cascadeStep(const QMdiSubWindow* window)
{
    return window->contentsMargins().top();
}

} // namespace

MdiArrangement::MdiArrangement(QMdiArea* area)
    : QObject(area)
    , m_area(area)
    , m_viewport(area->viewport())
{
    m_viewport->installEventFilter(this);
}

QMdiSubWindow* MdiArrangement::addWindow(QWidget* window)
{
    const QSize wanted = window->size();
    int earlier = 0;
    for (const QMdiSubWindow* other : m_area->subWindowList())
        if (other->isVisible() && !other->isMinimized())
            ++earlier;
    QMdiSubWindow* sub = m_area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The frame: the title bar and the borders around the contents.
    const QMargins frame = sub->contentsMargins();
    sub->resize(wanted.grownBy(frame));
    // Before the main window is first shown the area has no size yet: the window keeps its
    // own, and is fitted once the area has been laid out.
    const QRect area = m_area->isVisible() ? m_area->viewport()->rect() : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    sub->setGeometry(mdigeometry::PlaceNew(sub->size(), earlier, cascadeStep(sub), area, sub->minimumSizeHint()));
    sub->show();
    return sub;
}

void MdiArrangement::tile(Qt::Orientation along)
{
    QList<QMdiSubWindow*> windows;
    QList<QSize> minimums;
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        if (window->isMinimized())
            continue;
        window->showNormal();
        windows << window;
        minimums << window->minimumSizeHint();
    }
    const QList<QRect> tiles = mdigeometry::Tile(minimums, m_area->viewport()->rect(), along);
    for (qsizetype i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(tiles[i]);
}

void MdiArrangement::arrangeIcons()
{
    int x = 0;
    const int bottom = m_area->viewport()->height();
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        if (!window->isMinimized())
            continue;
        window->move(x, bottom - window->height());
        x += window->width();
    }
}

void MdiArrangement::keepAllInside()
{
    const QRect area = m_area->viewport()->rect();
    if (!m_area->isVisible() || area.isEmpty())
        return;
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        if (window->isMaximized())
            continue; // the area sizes it
        const QRect inside = mdigeometry::KeepInside(window->geometry(), area, window->minimumSizeHint());
        if (inside != window->geometry())
            window->setGeometry(inside);
    }
}

bool MdiArrangement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        keepAllInside();
    return QObject::eventFilter(watched, event);
}

} // namespace trailbook
