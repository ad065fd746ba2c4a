#include "printing/engine/PrintJob.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProgressBar>

#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "printing/engine/ErrorReport.h"
#include "printing/engine/PageRunner.h"
#include "printing/engine/PaperSizes.h"
#include "printing/engine/PdfOutput.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/engine/PrinterTarget.h"
#include "printing/engine/frmProgress.h"
#include "printing/layout/PrintError.h"
#include "printing/list/PrintList.h"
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

void logPageShown(int page, int count)
{
    qCDebug(lcPrintJob) << "page shown:" << page << "of" << count;
}

} // namespace

PrintJob::PrintJob(const PrintJobArgs& args, std::function<void(const PrintJobResult&)> ended)
    : m_paths(args.pathList ? args.pathList->items() : QStringList())
    , m_printer(args.target)
    , m_cancelText(args.cancelText)
    , m_values(args.values)
    , m_ended(std::move(ended))
{
    // The program ending mid-run: the item being read is dropped and the document closed
    // with the pages drawn so far, without boxes that nobody would see. A PDF file is left
    // as it was: nobody asked for part of it.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        m_quitting = true;
        end();
    });
}

PrintJob::~PrintJob()
{
    m_drawing.cancelAndWait(); // the document is ended on its thread before the printer is let go
    m_pages.reset();
    m_target.reset();
    discardPdf(); // a job that did not reach its end (the program is going) wrote no file
    closeProgress();
}

void PrintJob::start()
{
    m_result.ran = true;
    try {
        if (openTarget() && beginPages()) {
            if (m_printer) {
                drawDocument();
            } else {
                m_pages = makePages(previewHooks());
                nextItem();
            }
            return;
        }
    } catch (const PrintError& error) {
        reportError(error);
    }
    end();
}

void PrintJob::reportError(const PrintError& error)
{
    qCDebug(lcPrintJob) << "job ended by error" << error.number << error.description;
    closeProgress();
    if (m_target)
        m_target->endDoc(); // the sheets drawn so far stay printed
    if (m_pdf && m_documentOpened) {
        m_pdfError = error; // reported when the PDF is in place, with what it holds
        return;
    }
    ShowErrorReport(error);
}

void PrintJob::end()
{
    m_files.cancel();
    m_drawing.cancelAndWait(); // stops after the item in hand; the document is ended on its thread
    m_result.reserved14 = m_values.reserved14;
    m_result.stopped = m_pages && m_pages->stopped();
    m_pages.reset();
    m_target.reset(); // closes an open document before its file is put in place
    if (m_quitting)
        discardPdf();
    else
        finishPdf();
    closeProgress();
    // Last: whoever receives the result may destroy this job.
    if (auto ended = std::exchange(m_ended, nullptr))
        ended(m_result);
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
    if (printer.outputFormat() == QPrinter::PdfFormat && !m_pdf)
        writePdfBeside(printer, printer.outputFileName()); // the printer dialog's file
    // Sized here; the document is begun on the job's thread that draws it.
    m_target = std::make_unique<PrinterTarget>(printer);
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
    writePdfBeside(printer, chosen);
    m_pdfWhenNoQueue = true;
    m_result.pdfFile = chosen;
    return true;
}

void PrintJob::writePdfBeside(QPrinter& printer, const QString& target)
{
    if (QFileInfo(target).isDir())
        throw PrinterError(target);
    auto pdf = std::make_unique<PdfOutput>(target);
    if (!pdf->isValid())
        throw PrinterError(pdf->error());
    m_pdf = std::move(pdf);
    m_savedFormat = printer.outputFormat();
    m_savedFileName = printer.outputFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_pdf->tempPath());
}

void PrintJob::restorePrinterOutput()
{
    m_printer->setOutputFileName(m_savedFileName);
    m_printer->setOutputFormat(m_savedFormat);
}

void PrintJob::discardPdf()
{
    if (!m_pdf)
        return;
    restorePrinterOutput();
    m_pdf.reset(); // the temporary goes, the user's file stays as it was
    m_result.pdfFile.clear();
}

void PrintJob::finishPdf()
{
    if (!m_pdf)
        return;
    if (!m_documentOpened) {
        discardPdf();
        return;
    }
    restorePrinterOutput();
    const QString file = m_pdf->target();
    if (!m_pdf->commit()) {
        if (m_pdfError)
            ShowErrorReport(*m_pdfError);
        m_result.pdfFile.clear();
        tellPdf(QStringLiteral("the PDF file \"%1\" could not be written (%2). The file was left as it was.")
                    .arg(file, m_pdf->error()),
                platform::BoxIcon::Critical);
    } else if (m_pdfError) {
        ShowErrorReport(
            *m_pdfError, nullptr,
            pdfText(QStringLiteral("the PDF file \"%1\" holds only the pages printed before the error.").arg(file)));
    } else if (m_result.stopped) {
        // The user asked for the end and gets what was drawn: the box says it is a part.
        tellPdf(QStringLiteral("the job was stopped, and the pages printed before it are in the PDF file \"%1\".")
                    .arg(file),
                platform::BoxIcon::Information);
    } else if (m_pdfWhenNoQueue) {
        tellPdf(QStringLiteral("the pages were printed to the PDF file \"%1\".").arg(file),
                platform::BoxIcon::Information);
    }
    m_pdf.reset();
}

// A PDF the user did not choose as the printer's output (no queue was there) says why.
void PrintJob::tellPdf(const QString& text, platform::BoxIcon icon)
{
    platform::messageBoxes().inform(nullptr, StatusTitle(), pdfText(text), icon);
}

QString PrintJob::pdfText(const QString& text) const
{
    return m_pdfWhenNoQueue ? QStringLiteral("No printer is set up: ") + text : text.left(1).toUpper() + text.mid(1);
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
    const PageLayout layout = LayOutPages(grid, request, int(m_paths.size()), metrics, texts);
    m_result.imageHeight = m_values.imageHeight = layout.grid.imageHeight;
    return layout;
}

bool PrintJob::beginPages()
{
    m_progress = new frmProgress;
    connect(m_progress, &frmProgress::stopRequested, this, [this] { m_stopRequested = true; });
    m_progress->show();
    bool fits = false;
    const PageLayout layout = sizeJob(&fits);
    if (!fits) {
        platform::messageBoxes().inform(
            nullptr, StatusTitle(),
            QStringLiteral("This number of columns is too high, choose a smaller value and try again."),
            platform::BoxIcon::Critical);
        closeProgress();
        return false;
    }
    if (m_progress)
        m_progress->ProgressBar1()->setRange(0, int(m_paths.size()));
    m_layout = layout;
    return true;
}

std::unique_ptr<PageRunner> PrintJob::makePages(PageHooks hooks)
{
    return std::make_unique<PageRunner>(*m_target, m_values, m_layout, m_paths, std::move(hooks));
}

void PrintJob::showProgress(int items)
{
    if (m_progress)
        m_progress->ProgressBar1()->setValue(items);
}

PageHooks PrintJob::previewHooks()
{
    PageHooks hooks;
    hooks.proceed = [this] { return !m_stopRequested && m_preview && m_preview->isVisible(); };
    hooks.pageShown = [this](int page, int count) {
        logPageShown(page, count);
        if (m_preview)
            m_preview->setWindowTitle(PreviewPageCaption(page, count));
    };
    hooks.progress = [this](int items) { showProgress(items); };
    return hooks;
}

// On the job's thread. Each item's progress is shown before the next item begins, so Esc
// pressed on seeing it stops the job there; Esc and the program's end are looked at before
// every item.
PageHooks PrintJob::documentHooks(const platform::jobs::JobControl& control)
{
    PageHooks hooks;
    hooks.proceed = [this, control] { return !m_stopRequested && !control.cancelled(); };
    hooks.pageShown = logPageShown;
    hooks.progress = [this, control](int items) { control.deliverAndWait([this, items] { showProgress(items); }); };
    return hooks;
}

// Qt's PDF engine encodes every picture as it is drawn, far too long for the window's
// thread to wait: the printer's document is drawn whole on the job's thread, which also reads
// the items' files. The window's thread hears of each item and of the end.
void PrintJob::drawDocument()
{
    m_drawing.start(
        [this](const platform::jobs::JobControl& control) {
            m_pages = makePages(documentHooks(control));
            return DrawDocument(static_cast<PrinterTarget&>(*m_target), *m_pages, m_values);
        },
        [this](const DocumentEnd& drawn) { documentDrawn(drawn); });
}

void PrintJob::documentDrawn(const DocumentEnd& drawn)
{
    m_documentOpened = drawn.opened;
    if (drawn.error)
        reportError(*drawn.error);
    end();
}

// A preview: the window's thread takes the items in list order and paints each one on the
// canvas; only the reading of its file (captions, picture decoded at its drawn size) runs on
// the job.
void PrintJob::nextItem()
{
    try {
        if (const std::optional<PageItem> item = m_pages->next()) {
            m_files.start([item = *item, values = m_values](
                              const platform::jobs::JobControl&) { return ReadPageItemFiles(item, values); },
                          [this, item = *item](PageItemFiles files) { itemRead(item, files); });
            return;
        }
        m_pages->finish();
    } catch (const PrintError& error) {
        reportError(error);
    }
    end();
}

void PrintJob::itemRead(const PageItem& item, const PageItemFiles& files)
{
    try {
        if (m_pages->draw(item, files)) {
            nextItem();
            return;
        }
    } catch (const PrintError& error) {
        reportError(error);
    }
    end();
}

} // namespace printing
