/*
 * Lies over the image view as a transparent child and draws the region tool's state on top of the
 * picture: outlines, the piece being dragged and the magnifier. Mouse events go out as signals
 * with button and shift codes and positions in window coordinates; the overlay holds the tool as
 * const and does not change it. The place of the picture is asked from the view at each paint, so
 * the outlines follow it. The rubber band is the overlay's own and works beside these signals.
 */
#include "viewer/regions/RegionOverlay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTransform>

#include "platform/imaging/ImageView.h"

namespace viewer {

namespace {

constexpr QSize kGlass(150, 100);
constexpr double kGlassZoom = 2.0;

QTransform imageToWindow(const ViewGeometry& g)
{
    // Without a picture the identity is returned, as the scale would divide by zero.
    if (g.source.isEmpty())
        return {};
    // Points are scaled first and then moved. With a 1000 x 500 picture displayed as 500 x 250 at
    // (20, 10), image point (100, 100) lands at (70, 60).
    return QTransform::fromTranslate(g.display.left(), g.display.top())
        .scale(g.display.width() / g.source.width(), g.display.height() / g.source.height());
}

} // namespace

// The codes add up, so left and right held together give 3. Press and release pass the one button
// that changed, while a move passes all those held, or 0 for none.
int KitButton(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

int KitShift(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0);
}

RegionOverlay::RegionOverlay(const RegionTool& tool, platform::imaging::ImageView& view)
    : QWidget(&view)
    , m_tool(tool)
    , m_view(view)
{
    setObjectName(QStringLiteral("RegionOverlay"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, moves would arrive only while a button is held, and the magnifier could
    // not follow a free pointer.
    setMouseTracking(true);
    setGeometry(view.rect());
    // The overlay is not in a layout, so it watches the view's resize events to keep covering it.
    view.installEventFilter(this);
}

bool RegionOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_view && event->type() == QEvent::Resize)
        setGeometry(m_view.rect());
    return QWidget::eventFilter(watched, event);
}

ViewGeometry RegionOverlay::geometryNow() const
{
    return {QRectF(m_view.displayRect()), QSizeF(m_view.image().pixels().size())};
}

void RegionOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ViewGeometry g = geometryNow();
    const QTransform toWindow = imageToWindow(g);
    QPen dashed(Qt::black, 1, Qt::DashLine);
    dashed.setCosmetic(true);
    painter.setPen(dashed);
    const QPainterPath marking = m_tool.markingOutline();
    if (!marking.isEmpty())
        painter.drawPath(toWindow.map(marking));
    if (m_tool.frameStyle() == 2 && m_tool.hasRegion())
        painter.drawPath(toWindow.map(m_tool.region()));
    if (m_tool.dragging()) {
        // This rectangle is used as it is, without toWindow, so it is in window coordinates. The
        // shape is in the floater's own pixels and is scaled to fit: a floater 200 wide drawn 100
        // wide has its shape halved.
        const QRectF at = m_tool.floaterRect();
        const QTransform shape
            = QTransform::fromTranslate(at.left(), at.top())
                  .scale(at.width() / m_tool.floater().width(), at.height() / m_tool.floater().height());
        // The clip must end with the floater, or the magnifier drawn afterwards would be cut to
        // its shape.
        painter.save();
        painter.setClipPath(shape.map(m_tool.floaterShape()));
        painter.drawImage(at, m_tool.floater());
        painter.restore();
    }
    if (m_tool.magnifierOn())
        paintMagnifier(painter);
}

void RegionOverlay::paintMagnifier(QPainter& painter) const
{
    const ViewGeometry g = geometryNow();
    // An empty display rectangle would mean a division by zero further down.
    if (!rect().contains(m_pointer.toPoint()) || g.display.isEmpty())
        return;
    const QRectF glass(m_pointer - QPointF(kGlass.width() / 2.0, kGlass.height() / 2.0), QSizeF(kGlass));
    // The part of the picture under the glass, shown at twice the displayed size.
    const QPointF centre = g.toImage(m_pointer);
    // The glass covers 75 x 50 window pixels' worth of picture. For a picture 3000 wide displayed
    // 600 wide, that is 75 * 5 = 375 image pixels across.
    const QSizeF seen(kGlass.width() / kGlassZoom * g.source.width() / g.display.width(),
                      kGlass.height() / kGlassZoom * g.source.height() / g.display.height());
    const QRectF source(centre - QPointF(seen.width() / 2, seen.height() / 2), seen);
    // Near the picture's edge the source rectangle reaches beyond it; the fill keeps the view
    // below from showing through there.
    painter.fillRect(glass, palette().window());
    painter.drawImage(glass, m_view.image().pixels(), source);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(glass.adjusted(0, 0, -1, -1));
    painter.drawLine(QPointF(glass.center().x(), glass.top()), QPointF(glass.center().x(), glass.bottom()));
    painter.drawLine(QPointF(glass.left(), glass.center().y()), QPointF(glass.right(), glass.center().y()));
}

void RegionOverlay::setRubberBand(bool on)
{
    m_rubberBandOn = on;
    // Hiding the band in the middle of a drag also cancels it: the release handler reports only a
    // band that is still visible.
    if (!on && m_band)
        m_band->hide();
}

void RegionOverlay::mousePressEvent(QMouseEvent* event)
{
    if (m_rubberBandOn && event->button() == Qt::LeftButton) {
        if (!m_band)
            m_band = new QRubberBand(QRubberBand::Rectangle, this);
        m_bandStart = event->position();
        // Placed before it is shown, so the band does not appear for a moment where the last drag
        // left it. Its size is empty until the first move.
        m_band->setGeometry(QRect(m_bandStart.toPoint(), QSize()));
        m_band->show();
    }
    emit pressed(KitButton(event->button()), KitShift(event->modifiers()), event->position());
}

void RegionOverlay::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->position();
    // A visible band marks a drag in progress. The rectangle is normalised because the user may
    // drag up or to the left of the start.
    if (m_band && m_band->isVisible())
        m_band->setGeometry(QRectF(m_bandStart, m_pointer).normalized().toRect());
    emit moved(KitButton(event->buttons()), KitShift(event->modifiers()), event->position());
    // The glass moves with the pointer, so each move needs a repaint while it is on.
    if (m_tool.magnifierOn())
        update();
}

void RegionOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    // Receivers hear of the release before the band's rectangle. If one of them turns the rubber
    // band off in its handler, the band is hidden by then and no rectangle follows.
    emit released(KitButton(event->button()), KitShift(event->modifiers()), event->position());
    if (m_band && m_band->isVisible() && event->button() == Qt::LeftButton) {
        m_band->hide();
        if (m_rubberBandOn)
            emit rubberBandReported(QRectF(m_bandStart, event->position()).normalized());
    }
}

} // namespace viewer
