#include "printing/engine/PrintJob.h"

#include <QApplication>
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

PrintJob::PrintJob(const PrintJobArgs& args, std::function<void(const PrintJobResult&)> ended)
    : m_list(args.pathList)
    , m_printer(args.target)
    , m_cancelText(args.cancelText)
    , m_values(args.values)
    , m_ended(std::move(ended))
{
    // The program ending mid-run: the item being read is dropped and the document closed
    // with the pages drawn so far, without boxes that nobody would see.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        m_quitting = true;
        end();
    });
}

PrintJob::~PrintJob()
{
    m_pages.reset();
    m_target.reset(); // closes an open document before its file is put in place
    finishPdf(false);
    closeProgress();
}

void PrintJob::start()
{
    m_result.ran = true;
    try {
        if (openTarget() && beginPages()) {
            nextItem();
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
    ShowErrorReport(error);
}

void PrintJob::end()
{
    m_files.cancel();
    m_result.reserved14 = m_values.reserved14;
    m_result.stopped = m_pages && m_pages->stopped();
    m_pages.reset();
    m_target.reset();
    finishPdf(!m_quitting);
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

void PrintJob::finishPdf(bool tell)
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
    if (tell)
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
        m_progress->ProgressBar1()->setRange(0, m_list ? m_list->listCount() : 0);
    PageHooks hooks;
    const bool preview = !m_printer;
    hooks.proceed = [this, preview] { return !m_stopRequested && (!preview || (m_preview && m_preview->isVisible())); };
    hooks.pageShown = [this](int page, int count) {
        qCDebug(lcPrintJob) << "page shown:" << page << "of" << count;
        if (m_preview)
            m_preview->setWindowTitle(PreviewPageCaption(page, count));
    };
    hooks.progress = [this](int items) {
        if (m_progress)
            m_progress->ProgressBar1()->setValue(items);
    };
    m_pages = std::make_unique<PageRunner>(*m_target, m_values, layout, m_list, hooks);
    return true;
}

// The window's thread takes the items in list order and draws each one; only the reading
// of its file (captions, picture decoded at its drawn size) runs on the job.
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
