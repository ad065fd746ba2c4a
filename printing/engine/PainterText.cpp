/*
 * Measures and draws text with fonts bound to a paint device, so that widths, heights and drawn
 * lines agree at its resolution.
 */
#include "printing/engine/PainterText.h"

#include <QFontMetricsF>
#include <QPainter>

#include "printing/engine/PrintTarget.h"

namespace printing {

QFont ResolveFont(const TargetFont& font, QPaintDevice* device)
{
    QFont resolved(font.name);
    // Qt rejects point sizes of zero or less, hence the fallback to 12.
    resolved.setPointSizeF(font.size > 0 ? font.size : 12);
    resolved.setBold(font.bold);
    resolved.setItalic(font.italic);
    return QFont(resolved, device);
}

double LineHeight(const QFont& font, QPaintDevice* device)
{
    return QFontMetricsF(font, device).height();
}

double AdvanceWidth(const QFont& font, QPaintDevice* device, const QString& text)
{
    return QFontMetricsF(font, device).horizontalAdvance(text);
}

void DrawLine(QPainter& painter, const QFont& font, double x, double y, const QString& text)
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    // drawText takes the baseline, so a top of 50 with an ascent of 12 draws at 62.
    painter.drawText(QPointF(x, y + QFontMetricsF(font, painter.device()).ascent()), text);
}

} // namespace printing
