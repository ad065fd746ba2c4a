#pragma once

#include <QFont>
#include <QPainter>

#include "printing/engine/PrintTarget.h"

class QPrinter;

namespace printing {

/// The printer at its fixed resolution: the paint rectangle (the printable area) is the
/// drawable page. The printer must outlive the target.
class PrinterTarget : public PrintTarget
{
public:
    explicit PrinterTarget(QPrinter& printer);
    ~PrinterTarget() override;

    /// Opens the document; raises PrintError (482) when the printer or file will not open.
    void begin();

    TargetMetrics metrics() const override;
    TargetFont initialFont() const override;
    void setFont(const TargetFont& font) override;
    double textHeight(const QString& text) const override;
    double textWidth(const QString& text) const override;
    void print(double x, double y, const QString& text) override;
    void paintPicture(const QImage& picture, const QRectF& where) override;
    void newPage() override;
    void endDoc() override;

private:
    QPrinter& m_printer; // text is measured on it, which Qt only allows on a mutable device
    QPainter m_painter;
    QFont m_font;
};

} // namespace printing
