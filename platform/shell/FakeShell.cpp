/*
 * Appends each hand-off to a list and answers with succeed, so a refused hand-off is recorded too.
 */
#include "platform/shell/FakeShell.h"

namespace platform {

bool FakeShell::open(const QString& fileFolderOrAddress)
{
    opened << fileFolderOrAddress;
    return succeed;
}

bool FakeShell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    started.push_back({program, arguments, workingFolder});
    return succeed;
}

} // namespace platform
