#include "platform/imaging/ImageView.h"

#include <QPainter>

namespace platform::imaging {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
}

void ImageView::setImage(const Image& image)
{
    m_image = image;
    changed();
}

void ImageView::setPaintSizeMode(int mode)
{
    m_mode = (mode == Fit || mode == Zoom) ? mode : Normal;
    changed();
}

void ImageView::setZoomFactor(int percent)
{
    m_zoom = qBound(1, percent, 10000);
    changed();
}

void ImageView::setAutoRepaint(bool on)
{
    m_autoRepaint = on;
    if (on)
        update();
}

void ImageView::changed()
{
    if (m_autoRepaint)
        update();
}

QRect ImageView::imageRect() const
{
    if (m_image.isNull())
        return {};
    const QSize size(m_image.width(), m_image.height());
    switch (m_mode) {
    case Fit: {
        const QSize fitted = size.scaled(this->size(), Qt::KeepAspectRatio);
        return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    }
    case Zoom:
        return QRect(QPoint(0, 0),
                     QSize(qMax(1, int(qint64(size.width()) * m_zoom / 100)),
                           qMax(1, int(qint64(size.height()) * m_zoom / 100))));
    default:
        return QRect(QPoint(0, 0), size);
    }
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_mode != Normal);
    painter.drawImage(imageRect(), m_image.pixels());
}

} // namespace platform::imaging
