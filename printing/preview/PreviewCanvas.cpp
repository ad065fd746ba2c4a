/*
 * Keeps a sheet as an image that outside painters draw into, and copies it to the widget on each
 * paint event.
 */
#include "printing/preview/PreviewCanvas.h"

#include <QPainter>

namespace printing {

PreviewCanvas::PreviewCanvas(QSize pagePixels, QWidget* parent)
    : QWidget(parent)
    , m_page(pagePixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("picPreview"));
    m_page.setDotsPerMeterX(kCanvasDotsPerMeter);
    m_page.setDotsPerMeterY(kCanvasDotsPerMeter);
    // A new QImage holds undefined pixels until it is filled.
    clear();
    resize(m_page.size());
}

void PreviewCanvas::clear()
{
    m_page.fill(Qt::white);
    update();
}

void PreviewCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_page);
}

} // namespace printing
