#include "printing/engine/PrintImages.h"

#include "printing/engine/PrintJob.h"

namespace printing {

namespace {

bool running = false;

struct RunningFlag
{
    RunningFlag() { running = true; }
    ~RunningFlag() { running = false; }
};

} // namespace

PrintJobResult PrintImages(const PrintJobArgs& args)
{
    if (running || !args.pathList)
        return {};
    const RunningFlag flag;
    PrintJob job(args);
    return job.run();
}

bool IsPrintJobRunning()
{
    return running;
}

} // namespace printing
