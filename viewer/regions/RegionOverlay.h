#pragma once

#include <QPointF>
#include <QWidget>

#include "viewer/regions/RegionTool.h"

class QRubberBand;

namespace platform::imaging {
class ImageView;
}

namespace viewer {

/// Lies over the image control: shows the region outline, the marking in progress, the
/// floater and the magnifying glass, and reports the mouse in the kit's terms (button 1
/// left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl) in control units.
class RegionOverlay : public QWidget
{
    Q_OBJECT
public:
    RegionOverlay(const RegionTool& tool, platform::imaging::ImageView& view);

    /// Where the picture lies in the control now.
    ViewGeometry geometryNow() const;

    /// The control's rubber band: while on, a left-button drag draws a rectangle, and its
    /// release reports it (control units) through rubberBandReported.
    void setRubberBand(bool on);
    bool rubberBand() const { return m_rubberBandOn; }

signals:
    void pressed(int button, int shift, QPointF at);
    void moved(int button, int shift, QPointF at);
    void released(int button, int shift, QPointF at);
    void rubberBandReported(QRectF band);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintMagnifier(class QPainter& painter) const;

    const RegionTool& m_tool;
    platform::imaging::ImageView& m_view;
    QPointF m_pointer{-1, -1};
    bool m_rubberBandOn = false;
    QRubberBand* m_band = nullptr;
    QPointF m_bandStart;
};

/// Mouse buttons and modifiers as the kit numbers them.
int KitButton(Qt::MouseButtons buttons);
int KitShift(Qt::KeyboardModifiers modifiers);

} // namespace viewer
