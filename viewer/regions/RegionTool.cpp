/*
 * Turns mouse presses, moves and releases into a marked region, a dragged piece of the picture or
 * a crop rectangle. A press inside an existing region lifts its pixels, otherwise it can begin a
 * new marking; the release then stores the region or pastes the floater. Marks and the region are
 * held in image pixels, the floater's rectangle and the drag rectangle in control units, and
 * ViewGeometry converts between them. The crop reads the rectangle left by the last release.
 */
#include "viewer/regions/RegionTool.h"

#include <QPolygonF>
#include <cmath>
#include <limits>

#include "platform/imaging/operations/Operations.h"
#include "viewer/document/ViewerDocument.h"
#include "viewer/resize/ResizeDialogModel.h"

namespace viewer {

namespace ops = platform::imaging::operations;

namespace {

constexpr int kLeftButton = 1;

// NaN fails the comparisons and is refused. Values come in before rounding, so 32767.4 is refused
// too.
bool fitsInt16(double v)
{
    return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
}

} // namespace

QPointF ViewGeometry::toImage(QPointF at) const
{
    // A display without extent would divide by zero, so its points map to (0, 0). With left 10 and
    // width 200 over 400 source pixels, x 60 becomes (60 - 10) * 400 / 200 = 100.
    if (display.width() <= 0 || display.height() <= 0)
        return {};
    return {(at.x() - display.left()) * source.width() / display.width(),
            (at.y() - display.top()) * source.height() / display.height()};
}

QRectF ViewGeometry::toWindow(const QRectF& pixels) const
{
    if (source.isEmpty())
        return {};
    const double sx = display.width() / source.width(), sy = display.height() / source.height();
    return {display.left() + pixels.left() * sx, display.top() + pixels.top() * sy, pixels.width() * sx,
            pixels.height() * sy};
}

void RegionTool::ClearRegion()
{
    m_region = QPainterPath();
    m_frameStyle = 0;
    m_floater = QImage();
    m_floaterShape = QPainterPath();
    m_dragging = false;
}

QPainterPath RegionTool::markedRegion() const
{
    QPainterPath path;
    if (m_marks.size() < 2)
        return path;
    // Modes 1 to 3 span the first and last marks; normalizing lets the drag run up or to the left.
    const QRectF box = QRectF(m_marks.front(), m_marks.back()).normalized();
    switch (m_markingMode) {
    case 1:
        path.addRect(box);
        break;
    case 2: {
        const double radius = std::min(box.width(), box.height()) / 8;
        path.addRoundedRect(box, radius, radius);
        break;
    }
    case 3:
        path.addEllipse(box);
        break;
    case 4:
        path.addPolygon(QPolygonF(m_marks));
        path.closeSubpath();
        break;
    }
    // A click without movement, or a straight horizontal or vertical stroke, encloses no area and
    // leaves no region.
    return path.boundingRect().isEmpty() ? QPainterPath() : path;
}

QPainterPath RegionTool::markingOutline() const
{
    return m_marking ? markedRegion() : QPainterPath();
}

bool RegionTool::press(int button, int shift, QPointF at, const ViewGeometry& view, ViewerDocument& doc)
{
    if (m_magnifier)
        return false;
    m_down = QPoint(RoundHalfEven(at.x()), RoundHalfEven(at.y()));
    if (button != kLeftButton)
        return false;
    const QPointF pixel = view.toImage(at);
    // With Shift or Ctrl held, a press inside the region does not drag it and can start a new
    // marking.
    if (hasRegion() && m_region.contains(pixel) && (shift & 3) == 0) {
        startDrag(at, view, doc);
        return true;
    }
    // Shapes 1..4 mark as modes 1, 3, 2, 4: the kit numbers the ellipse and the rounded
    // rectangle the other way round.
    constexpr int kModeOfShape[5] = {0, 1, 3, 2, 4};
    // Release puts the mode back to 0, so a chosen shape sets it again at the next press. With
    // shape 0, a mode given to setMarkingMode serves for one marking.
    if (m_shape >= 1 && m_shape <= 4)
        m_markingMode = kModeOfShape[m_shape];
    m_marking = m_markingMode != 0;
    m_marks = {pixel};
    return false;
}

void RegionTool::move(int button, QPointF at, const ViewGeometry& view)
{
    if (m_magnifier)
        return;
    if (m_marking) {
        // Free hand keeps the whole trail; the other modes hold two points and overwrite the
        // second.
        if (m_markingMode == 4 || m_marks.size() < 2)
            m_marks.append(view.toImage(at));
        else
            m_marks.back() = view.toImage(at);
    }
    if (button == kLeftButton && m_dragging) {
        m_floaterRect.translate(at - m_last);
        m_last = at;
    }
}

bool RegionTool::release(int button, QPointF at, const ViewGeometry& view, ViewerDocument& doc)
{
    if (m_magnifier)
        return false;
    // Press (50, 40) and release (20.5, 70) give x 20, y 40, width 29.5 rounded to 30 and height
    // 30. This comes before the button test, so other buttons set the rectangle too.
    const int x = m_down.x() <= at.x() ? m_down.x() : RoundHalfEven(at.x());
    const int y = m_down.y() <= at.y() ? m_down.y() : RoundHalfEven(at.y());
    m_dragRect
        = QRect(x, y, RoundHalfEven(std::abs(at.x() - m_down.x())), RoundHalfEven(std::abs(at.y() - m_down.y())));
    if (button != kLeftButton)
        return false;
    if (m_markingMode != 0) {
        if (m_marking)
            move(button, at, view);
        m_region = markedRegion();
        m_marking = false;
        m_markingMode = 0;
        m_frameStyle = 2;
        return false;
    }
    if (!m_dragging)
        return false;
    dropFloater(view, doc);
    return true;
}

void RegionTool::startDrag(QPointF at, const ViewGeometry& view, ViewerDocument& doc)
{
    // With the mode at 0, the release reaches dropFloater instead of storing a new region.
    m_markingMode = 0;
    m_frameStyle = 0;
    m_last = at;
    const QImage& picture = doc.image().pixels();
    const QRect bounds = m_region.boundingRect().toAlignedRect() & picture.rect();
    // The floater is copied before the undo pixels fill the gap; in the other order it would carry
    // those pixels.
    m_floater = ops::Trim(picture, bounds);
    m_floaterShape = m_region.translated(-bounds.topLeft());
    m_floaterRect = view.toWindow(QRectF(bounds));
    // The place the region leaves shows the undo copy's pixels of that place.
    const QImage& undo = doc.undoCopy().pixels();
    if (!undo.isNull()) {
        const QImage filled
            = ops::Combine(picture, bounds, undo, bounds.topLeft(), ops::CombineMode::Replace, m_region);
        if (!filled.isNull())
            doc.replacePixels(filled);
    }
    m_dragging = !m_floater.isNull();
}

void RegionTool::dropFloater(const ViewGeometry& view, ViewerDocument& doc)
{
    m_dragging = false;
    const QPointF place = view.toImage(m_floaterRect.topLeft());
    // Rounding waits until the drop, so fractions of a pixel add up during the drag and the paste
    // still lands on whole pixels.
    const QPoint offset(RoundHalfEven(place.x()), RoundHalfEven(place.y()));
    m_region = m_floaterShape.translated(offset);
    const QImage dropped = ops::Combine(doc.image().pixels(), QRect(offset, m_floater.size()), m_floater, QPoint(0, 0),
                                        ops::CombineMode::Replace, m_region);
    if (!dropped.isNull())
        doc.replacePixels(dropped);
    m_floater = QImage();
    m_frameStyle = 2;
}

bool RegionTool::StartMagnifier()
{
    if (m_magnifier)
        return false;
    if (hasRegion())
        ClearRegion();
    m_shape = 0;
    m_magnifier = true;
    return true;
}

bool RegionTool::StopMagnifier()
{
    if (!m_magnifier)
        return false;
    ClearRegion();
    m_shape = 0;
    m_magnifier = false;
    return true;
}

std::optional<QRect> RegionTool::cropRectangle(const ViewGeometry& view, QSize bitmap) const
{
    if (view.display.width() <= 0 || view.display.height() <= 0)
        return std::nullopt;
    // A drag that misses the display gives a rectangle of zero size, not an empty optional. With a
    // 400 by 300 display at (10, 10) and an 800 by 600 bitmap, a drag at (110, 60) of 100 by 50
    // becomes (200, 100) of 200 by 100.
    const QRectF clip = QRectF(m_dragRect) & view.display;
    const double sx = bitmap.width() / view.display.width(), sy = bitmap.height() / view.display.height();
    const double values[4] = {(clip.left() - view.display.left()) * sx, (clip.top() - view.display.top()) * sy,
                              clip.width() * sx, clip.height() * sy};
    for (double v : values)
        if (!fitsInt16(v))
            return std::nullopt;
    return QRect(RoundHalfEven(values[0]), RoundHalfEven(values[1]), RoundHalfEven(values[2]),
                 RoundHalfEven(values[3]));
}

QRect CroppedControlPlace(QSize bitmap, QSize area)
{
    if (bitmap.isEmpty() || area.isEmpty())
        return QRect(QPoint(), area);
    const double bw = bitmap.width(), bh = bitmap.height(), w = area.width(), h = area.height();
    double left, top, width, height;
    // A 400 by 100 bitmap in an 800 by 600 area would be 150 high at width 600, under the limit of
    // 450, so the width decides: left 100, top 225.
    if (bh * (0.75 * w) / bw < 0.75 * h) {
        left = w / 8;
        width = 0.75 * w;
        height = width * bh / bw;
        top = (h - height) / 2;
    } else {
        top = h / 8;
        height = 0.75 * h;
        width = height * bw / bh;
        left = (w - width) / 2;
    }
    return QRectF(left, top, width, height).toRect();
}

bool RegionTool::CropToRegion(const ViewGeometry& view, ViewerDocument& doc)
{
    const auto rect = cropRectangle(view, doc.image().pixels().size());
    const QImage cropped = rect ? ops::Trim(doc.image().pixels(), *rect) : QImage();
    if (cropped.isNull())
        return false;
    doc.replacePixels(cropped);
    StopMagnifier();
    // StopMagnifier returns early when the glass is off, so the region has to be cleared here as
    // well.
    ClearRegion();
    m_shape = 0;
    m_cropAllowed = false;
    return true;
}

} // namespace viewer
