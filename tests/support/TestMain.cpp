// Test entry point for every test program: a QApplication on the offscreen platform
// and private XDG folders, so that no test reads or writes the user's own settings.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/component/ProgramModule.h"
#include "platform/imaging/writers/LinkedMagick.h"
#include "support/TempUserDirs.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    TempUserDirs userDirs;
    // The sound clients inside GStreamer keep a runtime folder: without one of the test's
    // own they make it under /tmp, and nothing removes it after the run.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    // GraphicsMagick's writer is linked into the tests rather than loaded from the
    // program folder (tests/platform/imaging checks the module against it).
    platform::imaging::writers::UseLinkedMagick();
    // DCMTK and SANE come from the program's own modules, as in the programs.
    platform::component::SetModuleFolder(QStringLiteral(LUMORA_PROGRAM_DIR));
    return RUN_ALL_TESTS();
}
