#include "printing/engine/PrintImages.h"

#include "printing/engine/PrintJob.h"
#include "printing/list/PrintList.h"

namespace printing {

namespace {

std::unique_ptr<PrintJob>& runningJob()
{
    static std::unique_ptr<PrintJob> job;
    return job;
}

} // namespace

bool PrintImages(const PrintJobArgs& args, PrintJobEnded ended)
{
    if (runningJob() || !args.pathList)
        return false;
    runningJob() = std::make_unique<PrintJob>(args, [ended = std::move(ended)](const PrintJobResult& result) {
        // Gone first, so that whoever hears of the end may start the next job.
        const std::unique_ptr<PrintJob> job = std::move(runningJob());
        if (ended)
            ended(result);
    });
    runningJob()->start();
    return true;
}

bool IsPrintJobRunning()
{
    return runningJob() != nullptr;
}

} // namespace printing
