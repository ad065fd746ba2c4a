/*
 * Checks how files, addresses and programs are handed to the desktop. FakeShell takes the place of
 * the shell that shell() returns and only records the calls, while DesktopShell is tested on its
 * URL choice and by starting a real program.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/shell/DesktopShell.h"
#include "platform/shell/FakeShell.h"

using namespace platform;

namespace {

TEST(FakeShell, IsInstalledForItsLifetimeAndRecordsHandOffs)
{
    {
        FakeShell fake;
        EXPECT_EQ(&shell(), &fake);
        shell().open("/home/ann/a.jpg");
        shell().startProgram("/usr/bin/Trailbook", {"/p/a b.jpg", "40.5", "-80.1", ""});
        ASSERT_EQ(fake.opened, QStringList{"/home/ann/a.jpg"});
        ASSERT_EQ(fake.started.size(), 1u);
        // The empty last argument counts too; dropping it would give 3.
        EXPECT_EQ(fake.started[0].arguments.size(), 4);
        EXPECT_EQ(fake.started[0].arguments[0], "/p/a b.jpg");
    }
    EXPECT_NE(dynamic_cast<DesktopShell*>(&shell()), nullptr);
}

TEST(DesktopShell, TellsFilesFromAddresses)
{
    EXPECT_EQ(DesktopShell::urlFor("https://example.org/help"), QUrl("https://example.org/help"));
    EXPECT_EQ(DesktopShell::urlFor("mailto:a@b.c"), QUrl("mailto:a@b.c"));
    // The colon does not make this an address, because the text starts with a slash. Read as an
    // address, the "#" in the next name would cut it off at "my photo".
    EXPECT_EQ(DesktopShell::urlFor("/home/ann/c:d.jpg"), QUrl::fromLocalFile("/home/ann/c:d.jpg"));
    EXPECT_EQ(DesktopShell::urlFor("/home/ann/my photo#1.jpg").toLocalFile(), "/home/ann/my photo#1.jpg");
}

// Arguments reach the program as they are: shell syntax in a name is never run.
TEST(DesktopShell, StartsProgramsWithoutAShell)
{
    QTemporaryDir dir;
    const QString hostile = dir.path() + "/a;b $(touch pwned) `x` 'q'.jpg";
    DesktopShell desktop;
    ASSERT_TRUE(desktop.startProgram("/usr/bin/touch", {hostile}));
    QElapsedTimer timer;
    timer.start();
    // startProgram() does not wait for the program to finish, so the file is looked for every 20
    // ms for up to 5 seconds.
    while (!QFileInfo::exists(hostile) && timer.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(hostile));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/pwned"));
    // A shell would have run the touch in its working directory, so both likely places are
    // checked.
    EXPECT_FALSE(QFileInfo::exists("pwned"));
    EXPECT_FALSE(desktop.startProgram("", {}));
}

} // namespace
