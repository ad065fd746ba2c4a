#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>

#include "printing/engine/PrintTarget.h"
#include "printing/preview/PreviewCanvas.h"

namespace printing {

/// A preview window's canvas as a print target, in screen pixels over the whole sheet.
/// Drawing on a canvas whose window was closed does nothing.
class CanvasTarget : public PrintTarget
{
public:
    explicit CanvasTarget(PreviewCanvas* canvas);

    TargetMetrics metrics() const override;
    TargetFont initialFont() const override;
    void setFont(const TargetFont& font) override;
    double textHeight(const QString& text) const override;
    double textWidth(const QString& text) const override;
    void print(double x, double y, const QString& text) override;
    void paintPicture(const QImage& picture, const QRectF& where) override;
    void newPage() override;
    void endDoc() override { }

private:
    QPointer<PreviewCanvas> m_canvas;
    QSize m_pageSize;
    mutable QImage m_measure; ///< measures text at the canvas resolution, canvas or not
    QFont m_font;
};

} // namespace printing
