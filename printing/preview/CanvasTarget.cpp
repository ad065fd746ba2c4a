/*
 * Draws text and pictures straight into the page image of a preview canvas and asks the widget to
 * repaint after each. Fonts and text sizes are resolved against a private one-pixel image, and the
 * page size is copied at construction, so measuring still works once the canvas is gone.
 */
#include "printing/preview/CanvasTarget.h"

#include <QPainter>

#include "printing/engine/PainterText.h"

namespace printing {

CanvasTarget::CanvasTarget(PreviewCanvas* canvas)
    : m_canvas(canvas)
    , m_pageSize(canvas->page().size())
    , m_measure(1, 1, QImage::Format_RGB32)
{
    // The resolution must be set before ResolveFont, which takes this image as its measuring
    // device.
    m_measure.setDotsPerMeterX(kCanvasDotsPerMeter);
    m_measure.setDotsPerMeterY(kCanvasDotsPerMeter);
    m_font = ResolveFont(CanvasTarget::initialFont(), &m_measure);
}

TargetMetrics CanvasTarget::metrics() const
{
    // 3780 dots per metre times 0.0254 gives 96.012 dpi, slightly above the nominal 96.
    const double dpi = kCanvasDotsPerMeter * 0.0254;
    return {double(m_pageSize.width()), double(m_pageSize.height()), 0, 0, dpi, dpi};
}

TargetFont CanvasTarget::initialFont() const
{
    return {QStringLiteral("MS Sans Serif"), 8, false, false};
}

void CanvasTarget::setFont(const TargetFont& font)
{
    m_font = ResolveFont(font, &m_measure);
}

double CanvasTarget::textHeight(const QString&) const
{
    return LineHeight(m_font, &m_measure);
}

double CanvasTarget::textWidth(const QString& text) const
{
    return AdvanceWidth(m_font, &m_measure, text);
}

void CanvasTarget::print(double x, double y, const QString& text)
{
    if (!m_canvas)
        return;
    QPainter painter(&m_canvas->page());
    painter.setPen(Qt::black);
    DrawLine(painter, m_font, x, y, text);
    m_canvas->update();
}

void CanvasTarget::paintPicture(const QImage& picture, const QRectF& where)
{
    if (!m_canvas)
        return;
    QPainter painter(&m_canvas->page());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(where, picture);
    m_canvas->update();
}

void CanvasTarget::newPage()
{
    // The one image is reused, so the page before is wiped.
    if (m_canvas)
        m_canvas->clear();
}

} // namespace printing
