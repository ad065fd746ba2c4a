/*
 * Puts a ScriptedFileDialogs in place of the real choosers and calls it through fileDialogs(), as
 * program code would. Answers leave the script in order, and each call adds a line to requests.
 */
#include <gtest/gtest.h>

#include "platform/ui/FileDialogs.h"

using namespace platform;

namespace {

TEST(ScriptedFileDialogs, RecordsEveryRequestAndAnswersFromTheScriptThenCancels)
{
    ScriptedFileDialogs dialogs;
    EXPECT_EQ(&fileDialogs(), &dialogs);
    dialogs.answers = {"/photos/a.jpg", "/photos/map.jpg"};
    EXPECT_EQ(fileDialogs().openFileName(nullptr, "Open", "/photos", "Jpg Files (*.jpg)"), "/photos/a.jpg");
    EXPECT_EQ(fileDialogs().saveFileName(nullptr, QString(), QString(), "Jpg Files (*.jpg)",
                                         FileDialogs::Overwrite::CallerAsks),
              "/photos/map.jpg");
    // The script is used up: every chooser now answers as Cancel does.
    EXPECT_EQ(fileDialogs().folderName(nullptr, "Browse", "/home"), QString());
    // Fields are kind, title, folder and filter: null strings leave "save|||", and the overwrite
    // choice is not recorded.
    EXPECT_EQ(dialogs.requests,
              (QStringList{"open|Open|/photos|Jpg Files (*.jpg)", "save|||Jpg Files (*.jpg)", "folder|Browse|/home|"}));
}

TEST(ScriptedFileDialogs, RestoresTheRealDialogsWhenGone)
{
    FileDialogs* scripted = nullptr;
    {
        ScriptedFileDialogs dialogs;
        scripted = &dialogs;
    }
    // Only the address is compared; the object is already destroyed.
    EXPECT_NE(&fileDialogs(), scripted);
}

} // namespace
