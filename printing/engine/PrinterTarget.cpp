#include "printing/engine/PrinterTarget.h"

#include <QPrinter>

#include "printing/engine/PainterText.h"
#include "printing/layout/PrintError.h"

namespace printing {

PrinterTarget::PrinterTarget(QPrinter& printer)
    : m_printer(printer)
    , m_font(ResolveFont(PrinterTarget::initialFont(), &printer))
{
}

PrinterTarget::~PrinterTarget()
{
    // A job that ended early still closes its document, so the sheets drawn so far are
    // sent (or written) rather than left to whenever the printer object goes.
    endDoc();
}

void PrinterTarget::begin()
{
    if (m_painter.begin(&m_printer)) {
        // Without these the paint engine shifts pictures by a device pixel and scales
        // them by nearest neighbour.
        m_painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        return;
    }
    const QString where = m_printer.outputFormat() == QPrinter::PdfFormat
        ? (m_printer.outputFileName().isEmpty() ? QStringLiteral("no PDF file chosen") : m_printer.outputFileName())
        : m_printer.printerName();
    throw PrinterError(where);
}

TargetMetrics PrinterTarget::metrics() const
{
    return {double(m_printer.width()),       double(m_printer.height()),     0, 0,
            double(m_printer.logicalDpiX()), double(m_printer.logicalDpiY())};
}

TargetFont PrinterTarget::initialFont() const
{
    return {QStringLiteral("Arial"), 10, false, false};
}

void PrinterTarget::setFont(const TargetFont& font)
{
    m_font = ResolveFont(font, &m_printer);
}

double PrinterTarget::textHeight(const QString&) const
{
    return LineHeight(m_font, &m_printer);
}

double PrinterTarget::textWidth(const QString& text) const
{
    return AdvanceWidth(m_font, &m_printer, text);
}

void PrinterTarget::print(double x, double y, const QString& text)
{
    DrawLine(m_painter, m_font, x, y, text);
}

void PrinterTarget::paintPicture(const QImage& picture, const QRectF& where)
{
    m_painter.drawImage(where, picture);
}

void PrinterTarget::newPage()
{
    m_printer.newPage();
}

void PrinterTarget::endDoc()
{
    if (m_painter.isActive())
        m_painter.end();
}

} // namespace printing
