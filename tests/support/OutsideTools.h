#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// The test kit: outside tools, oracles and fixtures shared by every test folder.
namespace testkit {

/// What an outside tool (exiftool, exiv2, identify, ffprobe ...) did when run once.
struct ToolRun
{
    bool finished = false; ///< started and ended on its own within the time limit
    int exitCode = -1;     ///< its exit code; -1 when it did not start, crashed or was stopped
    QByteArray out;        ///< standard output, whole
    QByteArray err;        ///< standard error, whole
    bool ok() const { return finished && exitCode == 0; }
};

/// Runs a program with an argument list (never through a shell) and waits at most
/// timeoutMs for it; a program still running then is killed, so no test hangs on a tool.
ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 120000);

} // namespace testkit
