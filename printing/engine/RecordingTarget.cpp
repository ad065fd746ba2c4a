/*
 * Keeps drawing calls in lists instead of painting them, stamping text with the current page and
 * font so that a layout can be checked afterwards.
 */
#include "printing/engine/RecordingTarget.h"

namespace printing {

RecordingTarget::RecordingTarget(TargetMetrics metrics)
    : m_metrics(metrics)
    , m_font(RecordingTarget::initialFont())
{
}

TargetFont RecordingTarget::initialFont() const
{
    return {QStringLiteral("Arial"), 10, false, false};
}

double RecordingTarget::textHeight(const QString&) const
{
    // The text is ignored: size 10 gives 20 even for an empty string.
    return m_font.size * 2;
}

double RecordingTarget::textWidth(const QString& text) const
{
    return m_font.size * text.size();
}

void RecordingTarget::print(double x, double y, const QString& text)
{
    lines.append({pageIndex, x, y, text, m_font});
}

void RecordingTarget::paintPicture(const QImage& picture, const QRectF& where)
{
    pictures.append({pageIndex, where, picture.size()});
}

} // namespace printing
