/*
 * Hands the work to RunTool and keeps only its exit code.
 */
#include "support/RegControl.h"

#include "support/OutsideTools.h"

int runRegControl(const QStringList& arguments)
{
    return testkit::RunTool(QStringLiteral(LUMORA_PROGRAM_DIR "/regcontrol"), arguments, 30000).exitCode;
}
