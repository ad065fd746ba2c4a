#include "support/RegControl.h"

#include <QProcess>

int runRegControl(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(LUMORA_PROGRAM_DIR "/regcontrol"), arguments);
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        tool.waitForFinished();
        return -1;
    }
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}
