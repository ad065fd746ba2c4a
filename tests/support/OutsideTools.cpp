/*
 * Starts a program, waits for it and gathers its exit state and both output streams into one
 * result.
 */
#include "support/OutsideTools.h"

#include <QProcess>

namespace testkit {

ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ToolRun run;
    QProcess process;
    process.start(program, arguments);
    // The limit counts for starting and again for finishing, not for both together.
    if (!process.waitForStarted(timeoutMs))
        return run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
    } else {
        run.finished = true;
        if (process.exitStatus() == QProcess::NormalExit)
            run.exitCode = process.exitCode();
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace testkit
