#pragma once

#include <QPointer>
#include <QPrinter>
#include <memory>

#include "printing/engine/PrintJobArgs.h"
#include "printing/engine/PrintTarget.h"
#include "printing/layout/GridLayout.h"
#include "printing/list/PrintList.h"

namespace platform::imaging {
class SafeReplace;
}

namespace printing {

class frmPreview;
class frmProgress;

/// One run of the engine over its own copy of the arguments (see PrintImages).
class PrintJob
{
public:
    explicit PrintJob(const PrintJobArgs& args);
    ~PrintJob();

    PrintJobResult run();

private:
    bool openTarget();
    bool openPrinter(QPrinter& printer);
    bool choosePdfWhenNoQueue(QPrinter& printer);
    void runPages();
    void finishPdf();
    void closeProgress();
    PageLayout sizeJob(bool* fits);

    QPointer<PrintList> m_list;
    QPrinter* m_printer;
    QString m_cancelText;
    PrintValues m_values;
    PrintJobResult m_result;

    std::unique_ptr<PrintTarget> m_target;
    QPointer<frmPreview> m_preview;
    QPointer<frmProgress> m_progress;

    // A PDF chosen because no printer queue is there: written beside its place and
    // renamed over it at the end; the printer's own output is put back afterwards.
    std::unique_ptr<platform::imaging::SafeReplace> m_pdf;
    QPrinter::OutputFormat m_savedFormat = QPrinter::NativeFormat;
    QString m_savedFileName;
    bool m_documentOpened = false;
};

} // namespace printing
