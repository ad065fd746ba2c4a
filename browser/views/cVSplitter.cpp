/*
 * Divides a parent widget into two panes with a draggable bar between them. Event filters on the
 * parent and the bar drive it: a parent resize recomputes the bar's left edge from a stored
 * proportion, a finished drag takes it from the pointer, and both end in one layout step that
 * places the panes and the bar. The controls must be set first, since that step does nothing
 * without them. While a drag lasts, the application's events are filtered too.
 */
#include "browser/views/cVSplitter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWidget>
#include <cmath>

namespace browser {

namespace splitter {

// The upper limit is applied last. With margin 47, a parent of 800 and a bar of 5, x = 10 gives 47
// and x = 790 gives 748; in a parent 90 wide the limit is 38, so every x gives 38.
int Clamp(int x, int margin, int parentWidth, int barWidth)
{
    auto maxOf = [](int a, int b) { return a > b ? a : b; };
    auto minOf = [](int a, int b) { return a < b ? a : b; };
    return minOf(maxOf(margin, x), parentWidth - barWidth - margin);
}

// With left 200, bar 5, overlap 0 and a parent 800 wide, the left pane is 200 wide and the right
// one starts at 205 with width 595. A positive overlap extends each pane under the bar by that
// many pixels.
PaneRects Layout(int left, int barWidth, int overlap, int parentWidth, int paneTop, int paneHeight)
{
    const int h = std::max(0, paneHeight);
    PaneRects r;
    r.left = QRect(0, paneTop, std::max(0, left + overlap), h);
    r.right = QRect(left + barWidth - overlap, paneTop, std::max(0, parentWidth - (left + barWidth) + overlap), h);
    r.bar = QRect(left, paneTop, barWidth, h);
    return r;
}

} // namespace splitter

namespace {
// Window metrics the splitter's layout is built on, fixed so that it comes out the same on
// every desktop: frame width, border width and the minimum tracking width of a window.
constexpr int kFrameWidth = 6;
constexpr int kBorderWidth = 1;
constexpr int kMinTrackWidth = 112;
} // namespace

cVSplitter::cVSplitter(QObject* parent)
    : QObject(parent)
{
}

cVSplitter::~cVSplitter()
{
    // The application object may already be gone at exit, so it is checked before the drag's
    // filter is removed.
    if (m_dragging && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    delete m_band;
}

bool cVSplitter::SetControls(QWidget* parent, QWidget* leftPane, QWidget* rightPane, QWidget* bar)
{
    if (!parent || !leftPane || !rightPane || !bar)
        return false;
    m_parent = parent;
    m_leftPane = leftPane;
    m_rightPane = rightPane;
    m_bar = bar;
    parent->installEventFilter(this);
    bar->installEventFilter(this);
    bar->setCursor(Qt::SizeHorCursor);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, bar->palette().color(QPalette::Mid));
    bar->setPalette(palette);
    bar->raise();
    InitSplitterMetrics();
    return true;
}

void cVSplitter::InitSplitterMetrics()
{
    if (!m_parent)
        return;
    if (m_width == 0)
        m_width = kFrameWidth - kBorderWidth;
    // With the default width of 6 - 1 = 5 this gives (112 - 17) / 2 = 47, rounded down.
    m_margin = (kMinTrackWidth - (2 * kFrameWidth + m_width)) / 2;
}

void cVSplitter::setLeft(int value)
{
    if (value < 0 || !m_bar)
        return;
    m_bar->move(value, m_bar->y());
    FitToParent();
}

void cVSplitter::FitToParent()
{
    if (!m_parent || !m_bar)
        return;
    const int cw = m_parent->width();
    const int ch = m_parent->height();
    // A proportion of zero means it has to be derived again, as on the first fit or after a press
    // on the bar. A left of 200 in a reference width of 800 gives 0.25, and a later width of 1000
    // then puts the bar at 250.
    if (!(m_proportion > 0)) {
        if (m_left == 0)
            m_left = m_bar->x();
        if (m_referenceWidth == 0)
            m_referenceWidth = cw;
        m_proportion = m_referenceWidth > 0 ? float(m_left) / float(m_referenceWidth) : 0.0f;
    }
    m_parentWidth = cw;
    m_bottom = ch;
    if (m_bottom >= m_top) {
        m_left = splitter::Clamp(int(std::lround(m_proportion * cw)), m_margin, m_parentWidth, m_width);
        LayoutPanes();
    }
}

void cVSplitter::LayoutPanes()
{
    if (!m_leftPane || !m_rightPane || !m_bar)
        return;
    // Read before the panes move, because the hook at the end is given the height from before this
    // layout.
    const int oldHeight = m_rightPane->height();
    const splitter::PaneRects r = splitter::Layout(m_left, m_width, m_overlap, m_parentWidth, m_top, m_bottom - m_top);
    // Move the shrinking pane first so that the panes never overlap on screen.
    if (m_left >= m_lastLeft) {
        m_rightPane->setGeometry(r.right);
        m_bar->setGeometry(r.bar);
        m_leftPane->setGeometry(r.left);
    } else {
        m_leftPane->setGeometry(r.left);
        m_bar->setGeometry(r.bar);
        m_rightPane->setGeometry(r.right);
    }
    m_bar->raise();
    m_lastLeft = m_left;
    if (m_innerLayout)
        m_innerLayout(m_rightPane->height(), oldHeight);
}

int cVSplitter::pointerX(int barLocalX) const
{
    // A tracked drag moves the bar itself, so its current x is added to turn a bar position into
    // parent pixels.
    return m_bar->x() + barLocalX;
}

void cVSplitter::FinishSplit(int x)
{
    if (!m_dragging)
        return;
    if (m_band)
        m_band->hide();
    // Cleared before the layout, so that the inner-layout hook already sees Splitting() as false.
    m_dragging = false;
    QCoreApplication::instance()->removeEventFilter(this);
    m_left = splitter::Clamp(x, m_margin, m_parentWidth, m_width);
    LayoutPanes();
}

void cVSplitter::CancelSplit()
{
    if (!m_dragging)
        return;
    if (m_bar)
        m_bar->releaseMouse();
    if (m_trackSplit) {
        // A tracked drag has already moved the panes, so they are laid out again at the position
        // taken on the press.
        m_left = m_leftAtDragStart;
        LayoutPanes();
    } else if (m_band) {
        m_band->hide();
    }
    m_dragging = false;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool cVSplitter::eventFilter(QObject* watched, QEvent* event)
{
    // During a drag the window previews every key, as a form does: Esc cancels the drag
    // whichever control has the keyboard.
    if (m_dragging && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The application filter also sees objects that are not widgets and widgets of other
        // windows; Esc sent to those does not cancel here.
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && m_parent && target->window() == m_parent->window()) {
            CancelSplit();
            return true;
        }
    }
    if (watched == m_parent) {
        if (event->type() == QEvent::Resize && !m_parent->window()->isMinimized())
            FitToParent();
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
                 && m_dragging) {
            CancelSplit();
            return true;
        }
        return false;
    }
    if (watched != m_bar)
        return false;
    // The bar gets paint, enter and leave events too: only these are mouse events.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return barMouseEvent(*static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

bool cVSplitter::barMouseEvent(const QMouseEvent& mouse)
{
    switch (mouse.type()) {
    case QEvent::MouseButtonPress:
        if (mouse.button() != Qt::LeftButton)
            return false;
        // The present width becomes the reference and the proportion is dropped, so the next fit
        // derives it from where the drag left the bar.
        m_referenceWidth = m_parent->width();
        m_proportion = 0;
        m_dragging = true;
        QCoreApplication::instance()->installEventFilter(this);
        m_left = splitter::Clamp(pointerX(int(mouse.position().x())), m_margin, m_parentWidth, m_width);
        if (m_trackSplit) {
            m_leftAtDragStart = m_left;
        } else {
            if (!m_band)
                m_band = new QRubberBand(QRubberBand::Line, m_parent);
            m_band->setGeometry(m_left, m_top, m_width, m_bottom - m_top);
            m_band->show();
        }
        return true;
    case QEvent::MouseMove:
        if (!m_dragging)
            return false;
        m_left = splitter::Clamp(pointerX(int(mouse.position().x())), m_margin, m_parentWidth, m_width);
        if (m_trackSplit)
            LayoutPanes();
        else if (m_band)
            m_band->setGeometry(m_left, m_top, m_width, m_bottom - m_top);
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse.button() != Qt::LeftButton)
            return false;
        FinishSplit(pointerX(int(mouse.position().x())));
        return true;
    default:
        return false;
    }
}

} // namespace browser
