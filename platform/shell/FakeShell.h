#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/Seam.h"
#include "platform/shell/Shell.h"

namespace platform {

/// A shell for tests: records every hand-off instead of making it, and installs itself
/// for its lifetime.
class FakeShell : public InstalledWhileAlive<Shell>
{
public:
    struct StartedProgram
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    bool open(const QString& fileFolderOrAddress) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = {}) override;

    QStringList opened;
    std::vector<StartedProgram> started;
    bool succeed = true; ///< what every hand-off answers
};

} // namespace platform
