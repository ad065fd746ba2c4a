#include "mapcontrols/tessel/MapControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "mapcontrols/common/MemberWait.h"
#include "mapcontrols/tessel/MapExport.h"

namespace mapcontrols::tessel {

/// Turns the engine's notices into the control's signals.
class CMapControl::Relay : public MapEvents
{
public:
    explicit Relay(CMapControl& control)
        : m_control(control)
    {
    }
    void OnLeftClick(double latitude, double longitude) override { emit m_control.OnLeftClick(latitude, longitude); }
    void MapResult(int result) override { emit m_control.MapResult(result); }
    void OnRightClick(double latitude, double longitude) override { emit m_control.OnRightClick(latitude, longitude); }
    void propertyChanged(int dispid) override { emit m_control.propertyChanged(dispid); }

private:
    CMapControl& m_control;
};

CMapControl::CMapControl(QWidget* parent)
    : QWidget(parent)
    , m_relay(std::make_unique<Relay>(*this))
    , m_questions(MakeDialogSaveQuestions(this))
    , m_drawJob(this)
{
    m_engine.setEvents(m_relay.get());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus); // so that Esc after a click on the map reaches its view
}

CMapControl::~CMapControl()
{
    m_engine.setEvents(nullptr);
}

void CMapControl::AddPoint(double latitude, double longitude, const QString& name)
{
    m_engine.AddPoint(latitude, longitude, name);
}

// A new centre makes the drawing under way stale: the last request wins. Its fetching ends
// at once, no MapResult fires for it, and the host's next DrawMap (made after this wait has
// returned) draws the new place.
void CMapControl::SetCenter(double latitude, double longitude)
{
    m_engine.SetCenter(latitude, longitude);
    if (m_drawing)
        m_drawJob.cancel();
}

// A new scale makes the drawing under way stale as a new centre does: the old scale's
// remaining tiles are not fetched.
void CMapControl::setMap_Zoom(qint32 zoom)
{
    const int before = m_engine.mapZoom();
    m_engine.setMapZoom(zoom);
    if (m_drawing && m_engine.mapZoom() != before)
        m_drawJob.cancel();
}

void CMapControl::DrawMap()
{
    if (m_drawing || m_refusing)
        return;
    takePositionFromContainer();
    DrawOrder order = m_engine.beginDraw();
    m_drawing = true;
    setCursor(Qt::BusyCursor);
    update();
    auto map = std::make_shared<std::optional<ComposedMap>>();
    m_drawJob.start(
        [order = std::move(order), map](const platform::jobs::JobControl& job) {
            *map = MapEngine::composeMap(order, [&job] { return job.cancelled(); });
        },
        [this, map] { m_engine.finishDraw(std::move(*map)); });
    QPointer<CMapControl> self(this);
    const WaitEnd end = WaitForMember(m_drawJob, parentWidget() ? parentWidget() : this);
    if (!self)
        return;
    m_drawing = false;
    unsetCursor();
    if (end == WaitEnd::CancelledByUser) {
        m_refusing = true;
        QTimer::singleShot(0, this, [this] { m_refusing = false; });
    }
    update();
}

void CMapControl::SaveToFile()
{
    if (m_questions)
        m_engine.SaveToFile(*m_questions);
}

void CMapControl::ClearPoints()
{
    m_engine.ClearPoints();
}

// The container places the control by setting its geometry; until it has done so the
// rectangle stays empty (a widget's own default size does not count).
void CMapControl::takePositionFromContainer()
{
    if (m_applying || !(testAttribute(Qt::WA_Resized) || testAttribute(Qt::WA_Moved)))
        return;
    const QRect g = geometry();
    const PositionRect rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    if (rect == m_engine.positionRect())
        return;
    if (m_engine.setPositionRect(rect))
        applySnappedPosition();
}

// Tells the container the snapped rectangle: the control resizes itself.
void CMapControl::applySnappedPosition()
{
    const PositionRect r = m_engine.positionRect();
    m_applying = true;
    resize(r.right - r.left, r.bottom - r.top);
    m_applying = false;
    update();
}

void CMapControl::paintEvent(QPaintEvent*)
{
    takePositionFromContainer();
    if (m_engine.snapPosition())
        applySnappedPosition();
    const QImage& picture = m_engine.picture();
    const QRect drawn = picture.isNull()
        ? QRect()
        : QRect(0, 0, m_engine.viewWidth(), m_engine.viewHeight()).intersected(picture.rect());
    QPainter painter(this);
    // What the picture leaves uncovered (no picture yet, or one drawn at a smaller size before
    // a resize's redraw) is erased to the background, as the window system erases a window:
    // the control paints opaquely, so it would otherwise keep what was on screen there before.
    for (const QRect& rest : QRegion(rect()) - drawn)
        painter.fillRect(rest, palette().window());
    if (!drawn.isEmpty())
        painter.drawImage(QPoint(0, 0), picture, drawn);
    if (m_drawing)
        paintWorking(painter);
}

// Over the last picture while the tiles of the next one come.
void CMapControl::paintWorking(QPainter& painter)
{
    const QString text = QStringLiteral("Working...");
    const QRect box = painter.fontMetrics().boundingRect(text).adjusted(-8, -4, 8, 4);
    const QRect at(QPoint((width() - box.width()) / 2, 8), box.size());
    painter.fillRect(at, QColor(255, 255, 255, 200));
    painter.setPen(Qt::black);
    painter.drawText(at, Qt::AlignCenter, text);
}

void CMapControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    takePositionFromContainer();
}

void CMapControl::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    takePositionFromContainer();
}

void CMapControl::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (m_drawing)
        return; // the picture is about to be replaced: its clicks are held
    // Client positions travel as unsigned 16-bit numbers.
    const QPoint at = event->position().toPoint();
    const int x = std::clamp(at.x(), 0, 0xFFFF);
    const int y = std::clamp(at.y(), 0, 0xFFFF);
    if (event->button() == Qt::LeftButton)
        m_engine.leftButtonDown(x, y);
    else if (event->button() == Qt::RightButton)
        m_engine.rightButtonDown(x, y);
}

} // namespace mapcontrols::tessel
