/*
 * Paints the latest frame scaled and centred on black, and turns Qt key and mouse events into
 * signals with numeric codes. showFrame stores the frame and asks for a repaint; paintEvent later
 * draws whatever is stored by then. While full screen is on, the surface owns a second one, hands
 * it each new frame and re-emits its signals, so receivers connect to one object only.
 */
#include "platform/media/common/VideoSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform::media {

namespace {

// Shift state as the controls report it: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    // The bits add up: Shift with Ctrl gives 3, all three give 7.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

int keyCode(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Space:
        return 32;
    default:
        // Below 0x80 Qt's key values equal ASCII, with letters in upper case whatever Shift is: A
        // gives 65, while F1 lies above the range and gives 0.
        return event->key() < 0x80 ? event->key() : 0;
    }
}

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

VideoSurface::VideoSurface(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips clearing the background, so paintEvent must cover the whole widget; its black
    // fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 48);
}

VideoSurface::~VideoSurface() = default;

void VideoSurface::showFrame(const QImage& frame)
{
    m_frame = frame;
    // Counts frames handed in, not paints: Qt may merge several update() calls into one
    // paintEvent.
    ++m_framesShown;
    if (m_fullScreen)
        m_fullScreen->showFrame(frame);
    update();
}

void VideoSurface::clearFrame()
{
    m_frame = QImage();
    update();
}

void VideoSurface::setFullScreenShown(bool on)
{
    if (on == isFullScreenShown())
        return;
    if (!on) {
        m_fullScreen.reset();
        return;
    }
    m_fullScreen = std::make_unique<VideoSurface>();
    m_fullScreen->setWindowFlag(Qt::FramelessWindowHint);
    connect(m_fullScreen.get(), &VideoSurface::keyDown, this, &VideoSurface::keyDown);
    connect(m_fullScreen.get(), &VideoSurface::mouseDown, this, &VideoSurface::mouseDown);
    m_fullScreen->showFrame(m_frame);
    m_fullScreen->showFullScreen();
    m_fullScreen->setFocus();
}

QRect VideoSurface::pictureRect() const
{
    if (m_frame.isNull())
        return {};
    // A 320x240 frame on an 800x480 surface scales to 640x480 and is placed at x = (800 - 640) / 2
    // = 80, y = 0.
    const QSize size = m_frame.size().scaled(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void VideoSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_frame);
}

void VideoSurface::keyPressEvent(QKeyEvent* event)
{
    int key = keyCode(event);
    // The key goes out by reference: a directly connected receiver can set it to 0, which keeps
    // the press from QWidget's handling. Keys without a code are 0 from the start and take the
    // same path.
    emit keyDown(key, shiftState(event->modifiers()));
    if (key == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void VideoSurface::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit mouseDown(buttonCode(event->button()), shiftState(event->modifiers()), at.x(), at.y());
    QWidget::mousePressEvent(event);
}

} // namespace platform::media
