#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

class QMouseEvent;
class QRubberBand;
class QWidget;

namespace browser {

/// Pure geometry of the pane splitter, in parent pixels.
namespace splitter {
/// The bar's left edge kept between the margins; on a tie the second value wins, so a
/// client area too narrow for both margins puts the bar at the upper limit.
int Clamp(int x, int margin, int parentWidth, int barWidth);
struct PaneRects
{
    QRect left;
    QRect right;
    QRect bar;
};
/// Left pane, right pane and bar for a bar at left; a negative height is cut to zero.
PaneRects Layout(int left, int barWidth, int overlap, int parentWidth, int paneTop, int paneHeight);
} // namespace splitter

/// The splitter `cVSplitter`: makes the bar between the two panes draggable with the left
/// button, keeps its position proportional to the window's width on resize, and lays out
/// both panes and what lies inside them. The owner lays out the inside of the panes
/// through the inner-layout hook, called after every pane layout.
class cVSplitter : public QObject
{
    Q_OBJECT

public:
    explicit cVSplitter(QObject* parent = nullptr);
    ~cVSplitter() override;

    bool SetControls(QWidget* parent, QWidget* leftPane, QWidget* rightPane, QWidget* bar);

    int Left() const { return m_left; }
    void setLeft(int value);
    int Width() const { return m_width; }
    int Top() const { return m_top; }
    bool Splitting() const { return m_dragging; }
    void setTrackSplit(bool on) { m_trackSplit = on; }
    void CancelSplit();

    int minimumMargin() const { return m_margin; }
    /// Called after every pane layout with the right pane's new and old height.
    void setInnerLayout(std::function<void(int newHeight, int oldHeight)> hook) { m_innerLayout = std::move(hook); }

    void FitToParent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// A press, move or release on the bar: the drag.
    bool barMouseEvent(const QMouseEvent& mouse);
    void InitSplitterMetrics();
    void LayoutPanes();
    void FinishSplit(int x);
    int pointerX(int barLocalX) const;

    QPointer<QWidget> m_parent, m_leftPane, m_rightPane, m_bar;
    QRubberBand* m_band = nullptr;
    std::function<void(int, int)> m_innerLayout;
    int m_left = 0, m_top = 0, m_width = 0, m_margin = 0, m_overlap = 0;
    int m_parentWidth = 0, m_bottom = 0, m_referenceWidth = 0, m_leftAtDragStart = 0, m_lastLeft = 0;
    float m_proportion = 0;
    bool m_trackSplit = false;
    bool m_dragging = false;
};

} // namespace browser
