#pragma once

#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "platform/jobs/Job.h"
#include "platform/ui/MessageBoxes.h"
#include "printing/engine/PageRunner.h"
#include "printing/engine/PrintJobArgs.h"
#include "printing/engine/PrintTarget.h"
#include "printing/engine/PrinterDocument.h"
#include "printing/layout/GridLayout.h"

namespace printing {

class PdfOutput;
class frmPreview;
class frmProgress;

/// One run of the engine over its own copy of the arguments and of the list's paths, taken
/// when it is made: a setup that refills the list meanwhile changes no running job (see
/// PrintImages). The start (printer set-up, PDF choice, sizing) runs in start() on the
/// window's thread. A printer's document is then drawn whole on a job's thread (begin, every
/// page, end), the window's thread seeing each item's progress; a preview's items are read on
/// a job and painted on the window's thread as they arrive. Either way the windows go on
/// answering. The end (document closed, PDF put in place, progress window gone) comes on the
/// window's thread and hands the result to `ended`, which may destroy the job.
class PrintJob : public QObject
{
public:
    PrintJob(const PrintJobArgs& args, std::function<void(const PrintJobResult&)> ended);
    ~PrintJob() override;

    void start();

private:
    bool openTarget();
    bool openPrinter(QPrinter& printer);
    bool choosePdfWhenNoQueue(QPrinter& printer);
    void writePdfBeside(QPrinter& printer, const QString& target);
    bool beginPages();
    std::unique_ptr<PageRunner> makePages(PageHooks hooks);
    PageHooks previewHooks();
    PageHooks documentHooks(const platform::jobs::JobControl& control);
    void drawDocument();
    void documentDrawn(const DocumentEnd& drawn);
    void showProgress(int items);
    void nextItem();
    void itemRead(const PageItem& item, const PageItemFiles& files);
    void reportError(const PrintError& error);
    void end();
    void finishPdf();
    void discardPdf();
    void tellPdf(const QString& text, platform::BoxIcon icon);
    QString pdfText(const QString& text) const;
    void restorePrinterOutput();
    void closeProgress();
    PageLayout sizeJob(bool* fits);

    QStringList m_paths;
    QPrinter* m_printer;
    QString m_cancelText;
    PrintValues m_values;
    PrintJobResult m_result;
    std::function<void(const PrintJobResult&)> m_ended;

    // While m_drawing runs, the target and the pages (and through them the printer and the
    // values) belong to its thread; the window's thread takes them back once it has ended.
    std::unique_ptr<PrintTarget> m_target;
    PageLayout m_layout;
    std::unique_ptr<PageRunner> m_pages;
    platform::jobs::Job<PageItemFiles> m_files{this};
    platform::jobs::Job<DocumentEnd> m_drawing{this};
    QPointer<frmPreview> m_preview;
    QPointer<frmProgress> m_progress;
    std::atomic<bool> m_stopRequested{false}; ///< Esc in the progress window
    bool m_quitting = false;                  ///< the program is ending: no more boxes

    // A PDF file the printer writes (chosen in the printer dialog, or because no printer
    // queue is there): written beside its place and renamed over it at the end, when whole;
    // the printer's own output is put back afterwards.
    std::unique_ptr<PdfOutput> m_pdf;
    bool m_pdfWhenNoQueue = false;
    QPrinter::OutputFormat m_savedFormat = QPrinter::NativeFormat;
    QString m_savedFileName;
    bool m_documentOpened = false;
    /// The error that ended a job whose PDF keeps the pages before it: reported once the
    /// file is in place, saying so.
    std::optional<PrintError> m_pdfError;
};

} // namespace printing
