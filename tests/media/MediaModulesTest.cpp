// The media windows get their controls from the program's modules at their first opening; a
// program folder without the modules gives a message that says why, and no window.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "media/MediaTools.h"
#include "platform/component/ProgramModule.h"
#include "platform/ui/MessageBoxes.h"

namespace {

// window only labels the failure trace. The title must match exactly, while message only has to
// begin the text and module only has to occur in it, so the rest of the wording is free. The
// lambdas in the table capture nothing, which is what lets them convert to the plain function
// pointer.
struct Case
{
    const char* window;
    void (*open)();
    const char* title;
    const char* message;
    const char* module;
};

const Case kCases[] = {
    {"player", [] { media::OpenVideoPlayer(nullptr, QString()); }, "Video Player",
     "GStreamer could not be started: ", "LumoraMediaGst"},
    {"capture", [] { media::OpenVideoCaptureII(nullptr); }, "Video Capture",
     "GStreamer could not be started: ", "LumoraMediaGst"},
    {"converter", [] { media::OpenVideoConverter(nullptr); }, "Video Converter",
     "the movie functions cannot be loaded: ", "LumoraMediaAv"},
};

TEST(MediaModules, WithoutTheModulesEachWindowSaysWhyAndDoesNotOpen)
{
    QTemporaryDir empty;
    platform::component::SetModuleFolder(empty.path());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.window);
        platform::ScriptedMessageBoxes boxes;
        // Counted first because other top-level widgets may already exist; the check after opening
        // is on the difference, not on an absolute number.
        const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
        c.open();
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.titles.value(0), QLatin1String(c.title));
        EXPECT_TRUE(boxes.texts.value(0).startsWith(QLatin1String(c.message))) << boxes.texts.value(0).toStdString();
        EXPECT_TRUE(boxes.texts.value(0).contains(QLatin1String(c.module))) << boxes.texts.value(0).toStdString();
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    }
    // The folder set above belongs to no object that would undo it, so the real one is put back
    // here for tests that run later in the same process.
    platform::component::SetModuleFolder(QStringLiteral(LUMORA_PROGRAM_DIR));
}

} // namespace
