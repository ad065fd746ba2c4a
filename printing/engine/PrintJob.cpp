#include "printing/engine/PrintJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QProgressBar>

#include "platform/imaging/SafeReplace.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "printing/engine/ErrorReport.h"
#include "printing/engine/PageRunner.h"
#include "printing/engine/PaperSizes.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/engine/PrinterTarget.h"
#include "printing/engine/frmProgress.h"
#include "printing/layout/PrintError.h"
#include "printing/preview/CanvasTarget.h"
#include "printing/preview/frmPreview.h"

Q_LOGGING_CATEGORY(lcPrintJob, "lumora.printing.job")

namespace printing {

namespace {

QSize pageTwips(const QPrinter& printer)
{
    const QRectF points = printer.pageLayout().fullRect(QPageLayout::Point);
    return QSize(qRound(points.width() * 20), qRound(points.height() * 20));
}

bool hasDestination(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printerSetup().hasPrinterQueue();
}

} // namespace

PrintJob::PrintJob(const PrintJobArgs& args)
    : m_list(args.pathList)
    , m_printer(args.target)
    , m_cancelText(args.cancelText)
    , m_values(args.values)
{
}

PrintJob::~PrintJob()
{
    m_target.reset(); // closes an open document before its file is put in place
    finishPdf();
    closeProgress();
}

PrintJobResult PrintJob::run()
{
    m_result.ran = true;
    try {
        if (openTarget())
            runPages();
    } catch (const PrintError& error) {
        qCDebug(lcPrintJob) << "job ended by error" << error.number << error.description;
        closeProgress();
        if (m_target)
            m_target->endDoc(); // the sheets drawn so far stay printed
        ShowErrorReport(error);
    }
    m_result.reserved14 = m_values.reserved14;
    return m_result;
}

bool PrintJob::openTarget()
{
    if (!m_printer) {
        m_preview = new frmPreview(pageTwips(SystemPrinter()));
        m_preview->showCentred();
        m_target = std::make_unique<CanvasTarget>(m_preview->picPreview());
        return true;
    }
    return openPrinter(*m_printer);
}

bool PrintJob::openPrinter(QPrinter& printer)
{
    ShowPrinterSetup(printer);
    printer.setCopyCount(m_values.copies == 0 ? 1 : qMax(1, int(m_values.copies)));
    if (!m_cancelText.isEmpty())
        return false;
    const auto paper = PageSizeForPaperCode(m_values.paperSize == 0 ? 1 : m_values.paperSize);
    if (!paper)
        throw PrintError{380, QStringLiteral("Invalid property value")};
    printer.setPageSize(*paper);
    if (m_values.orientation == 0 || m_values.orientation == 1)
        printer.setPageOrientation(QPageLayout::Portrait);
    else if (m_values.orientation == 2)
        printer.setPageOrientation(QPageLayout::Landscape);
    if (!hasDestination(printer) && !choosePdfWhenNoQueue(printer))
        return false;
    auto target = std::make_unique<PrinterTarget>(printer);
    target->begin();
    m_documentOpened = true;
    m_target = std::move(target);
    return true;
}

bool PrintJob::choosePdfWhenNoQueue(QPrinter& printer)
{
    const QString chosen = platform::fileDialogs().saveFileName(nullptr, QStringLiteral("Print to PDF File"),
                                                                QDir::home().filePath(QStringLiteral("Print.pdf")),
                                                                QStringLiteral("PDF File (*.pdf *.PDF)"));
    if (chosen.isEmpty()) {
        platform::messageBoxes().inform(nullptr, StatusTitle(),
                                        QStringLiteral("No printer is set up and no PDF file was chosen: "
                                                       "nothing was printed."),
                                        platform::BoxIcon::Exclamation);
        return false;
    }
    m_pdf = std::make_unique<platform::imaging::SafeReplace>(chosen, platform::imaging::SafeReplace::Temporary::Named);
    if (!m_pdf->isValid())
        throw PrinterError(m_pdf->error());
    m_savedFormat = printer.outputFormat();
    m_savedFileName = printer.outputFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_pdf->tempPath());
    m_result.pdfFile = chosen;
    return true;
}

void PrintJob::finishPdf()
{
    if (!m_pdf)
        return;
    m_printer->setOutputFileName(m_savedFileName);
    m_printer->setOutputFormat(m_savedFormat);
    if (!m_documentOpened) {
        m_pdf.reset(); // nothing was written: the user's file stays as it was
        return;
    }
    const bool kept = m_pdf->commit();
    const QString text = kept
        ? QStringLiteral("No printer is set up: the pages were printed to the PDF file \"%1\".").arg(m_result.pdfFile)
        : QStringLiteral("No printer is set up, and the PDF file \"%1\" could not be written: %2")
              .arg(m_result.pdfFile, m_pdf->error());
    platform::messageBoxes().inform(nullptr, StatusTitle(), text,
                                    kept ? platform::BoxIcon::Information : platform::BoxIcon::Critical);
    m_pdf.reset();
}

void PrintJob::closeProgress()
{
    if (m_progress)
        m_progress->close();
}

PageLayout PrintJob::sizeJob(bool* fits)
{
    const TargetMetrics metrics = m_target->metrics();
    m_target->setFont(m_target->initialFont());
    const LayoutTextHeights texts{
        float(m_target->textHeight(QStringLiteral("000000"))), float(m_target->textHeight(m_values.headerText)),
        float(m_target->textHeight(m_values.footerText)), float(m_target->textHeight(m_values.copyrightText))};
    const GridRequest request{m_values.columns,   m_values.rows,   m_values.imageWidth,        m_values.imageHeight,
                              m_values.columnGap, m_values.rowGap, m_values.reserveCaptionLine};
    const GridSizing grid = SizeGrid(request, metrics, texts);
    m_result.imageWidth = m_values.imageWidth = grid.imageWidth;
    m_result.imageHeight = m_values.imageHeight = grid.imageHeight;
    *fits = grid.fits();
    if (!*fits)
        return {};
    const PageLayout layout = LayOutPages(grid, request, m_list ? m_list->listCount() : 0, metrics, texts);
    m_result.imageHeight = m_values.imageHeight = layout.grid.imageHeight;
    return layout;
}

void PrintJob::runPages()
{
    m_progress = new frmProgress;
    m_progress->show();
    bool fits = false;
    const PageLayout layout = sizeJob(&fits);
    if (!fits) {
        platform::messageBoxes().inform(
            nullptr, StatusTitle(),
            QStringLiteral("This number of columns is too high, choose a smaller value and try again."),
            platform::BoxIcon::Critical);
        closeProgress();
        return;
    }
    if (m_progress)
        m_progress->ProgressBar1()->setRange(0, m_list ? m_list->listCount() : 0);
    PageHooks hooks;
    const bool preview = !m_printer;
    hooks.yield = [this, preview] {
        QCoreApplication::processEvents();
        return !preview || !m_preview.isNull();
    };
    hooks.pageShown = [this](int page, int count) {
        qCDebug(lcPrintJob) << "page shown:" << page << "of" << count;
        if (m_preview)
            m_preview->setWindowTitle(PreviewPageCaption(page, count));
    };
    hooks.progress = [this](int items) {
        if (m_progress)
            m_progress->ProgressBar1()->setValue(items);
    };
    PageRunner(*m_target, m_values, layout, m_list, hooks).run();
    closeProgress();
}

} // namespace printing
