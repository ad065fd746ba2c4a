#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QVector>
#include <optional>

namespace viewer {

class ViewerDocument;

/// Where the picture lies in the image control: its display rectangle (control units) and
/// the size in pixels of the part it shows.
struct ViewGeometry
{
    QRectF display;
    QSizeF source;

    QPointF toImage(QPointF at) const;
    QRectF toWindow(const QRectF& pixels) const;
};

/// Where the image control goes after a crop: centred in area, three quarters of its width
/// or height, whichever keeps the cropped picture's aspect inside three quarters of both.
QRect CroppedControlPlace(QSize bitmap, QSize area);

/// The viewer's region tools without the window: marking a rectangle, ellipse, rounded
/// rectangle or free-hand region with the mouse, dragging the marked pixels as a floating
/// copy, the magnifying glass switch and the crop to the last dragged rectangle.
///
/// Mouse positions are in control units and buttons as the kit numbers them (1 left); shift
/// holds 1 for Shift and 2 for Ctrl. Every paste (the undo copy into the place a drag
/// leaves, the floater where it is dropped) is kept inside the region and inside both
/// pictures. The floater keeps its place exactly: a click without a move puts the pixels
/// back where they were.
class RegionTool
{
public:
    /// Region shapes: 0 none, 1 rectangle, 2 ellipse, 3 rounded rectangle, 4 free hand.
    void SetRegionShape(int shape) { m_shape = shape; }
    int regionShape() const { return m_shape; }
    /// Marking modes: 0 off, 1 rectangle, 2 rounded rectangle, 3 ellipse, 4 free hand.
    void setMarkingMode(int mode) { m_markingMode = mode; }
    int markingMode() const { return m_markingMode; }
    void ClearRegion();
    bool hasRegion() const { return !m_region.isEmpty(); }
    /// The region in image pixels.
    const QPainterPath& region() const { return m_region; }
    /// 0: no outline, 2: outline shown.
    int frameStyle() const { return m_frameStyle; }
    void setFrameStyle(int style) { m_frameStyle = style; }
    /// The outline being marked (image pixels), empty when not marking.
    QPainterPath markingOutline() const;

    /// Mouse handlers; true when the picture changed.
    bool press(int button, int shift, QPointF at, const ViewGeometry& view, ViewerDocument& doc);
    void move(int button, QPointF at, const ViewGeometry& view);
    bool release(int button, QPointF at, const ViewGeometry& view, ViewerDocument& doc);

    bool dragging() const { return m_dragging; }
    const QImage& floater() const { return m_floater; }
    /// The floater's shape, origin at its top left corner.
    const QPainterPath& floaterShape() const { return m_floaterShape; }
    QRectF floaterRect() const { return m_floaterRect; }

    bool magnifierOn() const { return m_magnifier; }
    /// Frees any region and switches the glass on; false when it was on already.
    bool StartMagnifier();
    /// Frees any region and switches the glass off; false when it was off already.
    bool StopMagnifier();

    bool cropAllowed() const { return m_cropAllowed; }
    void allowCrop(bool allowed) { m_cropAllowed = allowed; }
    /// The rectangle between the last press and release (control units, whole numbers).
    QRect dragRect() const { return m_dragRect; }
    /// The drag rectangle in the bitmap's pixels (bitmap size over display size), clipped to
    /// the display rectangle; empty when a value leaves the 16-bit range.
    std::optional<QRect> cropRectangle(const ViewGeometry& view, QSize bitmap) const;
    /// Crops the picture to cropRectangle(); false (picture unchanged) when nothing of the
    /// picture lies inside. Ends the glass and the region tool, and forbids crop again.
    bool CropToRegion(const ViewGeometry& view, ViewerDocument& doc);

private:
    void startDrag(QPointF at, const ViewGeometry& view, ViewerDocument& doc);
    void dropFloater(const ViewGeometry& view, ViewerDocument& doc);
    QPainterPath markedRegion() const;

    int m_shape = 0;
    int m_markingMode = 0;
    int m_frameStyle = 0;
    bool m_marking = false;
    QPainterPath m_region;
    QVector<QPointF> m_marks; // image points of the marking in progress
    QPoint m_down;
    QPointF m_last;
    QRect m_dragRect;
    bool m_dragging = false;
    QImage m_floater;
    QPainterPath m_floaterShape;
    QRectF m_floaterRect;
    bool m_magnifier = false;
    bool m_cropAllowed = false;
};

} // namespace viewer
