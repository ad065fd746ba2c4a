#pragma once

#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/jobs/Job.h"
#include "platform/ui/MessageBoxes.h"
#include "printing/engine/PageRunner.h"
#include "printing/engine/PrintJobArgs.h"
#include "printing/engine/PrintTarget.h"
#include "printing/layout/GridLayout.h"

namespace printing {

class PdfOutput;
class frmPreview;
class frmProgress;

/// One run of the engine over its own copy of the arguments and of the list's paths, taken
/// when it is made: a setup that refills the list meanwhile changes no running job (see
/// PrintImages). The start (printer set-up, PDF choice, sizing) runs in start(); then each
/// item's file is read on a job off the window's thread and drawn on the target when it
/// arrives, so the windows go on answering. The end (document closed, PDF put in place, progress window gone)
/// comes on the window's thread and hands the result to `ended`, which may destroy the job.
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
    void nextItem();
    void itemRead(const PageItem& item, const PageItemFiles& files);
    void reportError(const PrintError& error);
    void end();
    void finishPdf();
    void discardPdf();
    void tellPdf(const QString& text, platform::BoxIcon icon);
    void restorePrinterOutput();
    void closeProgress();
    PageLayout sizeJob(bool* fits);

    QStringList m_paths;
    QPrinter* m_printer;
    QString m_cancelText;
    PrintValues m_values;
    PrintJobResult m_result;
    std::function<void(const PrintJobResult&)> m_ended;

    std::unique_ptr<PrintTarget> m_target;
    std::unique_ptr<PageRunner> m_pages;
    platform::jobs::Job<PageItemFiles> m_files{this};
    QPointer<frmPreview> m_preview;
    QPointer<frmProgress> m_progress;
    bool m_stopRequested = false; ///< Esc in the progress window
    bool m_quitting = false;      ///< the program is ending: no more boxes

    // A PDF file the printer writes (chosen in the printer dialog, or because no printer
    // queue is there): written beside its place and renamed over it at the end, when whole;
    // the printer's own output is put back afterwards.
    std::unique_ptr<PdfOutput> m_pdf;
    bool m_pdfWhenNoQueue = false;
    QPrinter::OutputFormat m_savedFormat = QPrinter::NativeFormat;
    QString m_savedFileName;
    bool m_documentOpened = false;
};

} // namespace printing
