/*
 * Checks how a photo becomes the desktop background, from choosing the program for a desktop to
 * writing the BMP and starting that program. Most cases use FakeShell, which records the calls
 * instead of running them, so the machine's own background stays untouched. One case runs a stub
 * script through the real DesktopShell to see the arguments arrive, and another runs only when a
 * script supplies its paths through the environment.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "browser/slideshow/WallpaperCommand.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/FakeShell.h"
#include "platform/shell/Wallpaper.h"

using namespace platform;

namespace {

TEST(Wallpaper, EachDesktopGetsItsOwnArgumentList)
{
    const QString file = QStringLiteral("/home/u/.local/share/x/Wallpaper.bmp");
    const struct
    {
        const char* desktop;
        QStringList first;
    } cases[] = {
        {"GNOME", {"gsettings", "set", "org.gnome.desktop.background", "picture-uri", "file://" + file}},
        {"ubuntu:GNOME", {"gsettings", "set", "org.gnome.desktop.background", "picture-uri", "file://" + file}},
        {"MATE", {"gsettings", "set", "org.mate.background", "picture-filename", file}},
        {"XFCE",
         {"xfconf-query", "-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitor0/workspace0/last-image", "-s", file}},
        {"KDE", {"plasma-apply-wallpaperimage", file}},
        {"", {"feh", "--bg-fill", file}},
        {"i3", {"feh", "--bg-fill", file}},
    };
    for (const auto& c : cases) {
        const std::vector<ProgramCall> calls = WallpaperCalls(DesktopFromName(c.desktop), file);
        ASSERT_FALSE(calls.empty());
        // Only the first call is compared, so a desktop may have further calls after it.
        EXPECT_EQ(QStringList{calls.front().program} + calls.front().arguments, c.first) << c.desktop;
    }
}

TEST(Wallpaper, NamesWithBlanksAndQuotesStayOneArgument)
{
    FakeShell shell;
    // Blanks, quotes and a semicolon would split or end a command in a shell line. As one element
    // of an argument list, the path must arrive unchanged.
    const QString file = QStringLiteral("/tmp/it's a \"test\"; rm -rf x/Wallpaper.bmp");
    EXPECT_TRUE(SetWallpaper(file, shell, QString()));
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].program, QStringLiteral("feh"));
    EXPECT_EQ(shell.started[0].arguments, (QStringList{"--bg-fill", file}));
}

// Fixes the desktop to XFCE, so that the expected program does not depend on where the tests run.
// The previous value is captured when the fixture is built, before SetUp replaces it, and TearDown
// puts it back.
class WallpaperCommand : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The data folder does not exist at first, so the command has to create it before it can
    // write.
    QString wallpaper = dir.filePath("data/Wallpaper.bmp");
    QByteArray oldDesktop = qgetenv("XDG_CURRENT_DESKTOP");
    void SetUp() override { qputenv("XDG_CURRENT_DESKTOP", "XFCE"); }
    void TearDown() override { qputenv("XDG_CURRENT_DESKTOP", oldDesktop); }
};

TEST_F(WallpaperCommand, PictureBecomesA24BitBmpAndTheDesktopIsTold)
{
    FakeShell shell;
    QImage image(32, 20, QImage::Format_ARGB32);
    image.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(image.save(dir.filePath("photo.png")));
    ASSERT_TRUE(browser::slideshow::SetPhotoAsWallpaper(dir.filePath("photo.png"), shell, wallpaper));
    QImageReader reader(wallpaper);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    EXPECT_EQ(reader.read().depth(), 32); // read back as 32 bits; the file holds 24
    QFile file(wallpaper);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Offset 28 of a BMP file holds the low byte of its bits per pixel. The decoded image cannot
    // show this, as it is widened to 32 bits.
    EXPECT_EQ(file.read(30).at(28), 24);
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0].program, QStringLiteral("xfconf-query"));
    EXPECT_EQ(shell.started[0].arguments.last(), wallpaper);
}

TEST_F(WallpaperCommand, FileThatDoesNotLoadChangesNothing)
{
    FakeShell shell;
    // The folder is made here because the old wallpaper must be there before the command runs.
    QDir().mkpath(QFileInfo(wallpaper).absolutePath());
    QFile old(wallpaper);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous wallpaper");
    old.close();
    QFile movie(dir.filePath("clip.avi"));
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    movie.write("RIFF....AVI LIST");
    movie.close();
    EXPECT_FALSE(browser::slideshow::SetPhotoAsWallpaper(movie.fileName(), shell, wallpaper));
    EXPECT_FALSE(browser::slideshow::SetPhotoAsWallpaper(dir.filePath("missing.jpg"), shell, wallpaper));
    // Loading has to succeed before anything is written or started: neither the unreadable file
    // nor the missing one may start a program or touch the old wallpaper.
    EXPECT_TRUE(shell.started.empty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the previous wallpaper"));
}

TEST_F(WallpaperCommand, StubOnPathReceivesTheArgumentList)
{
    const QString bin = dir.filePath("bin");
    QDir().mkpath(bin);
    const QString log = dir.filePath("argv.log");
    QFile stub(bin + "/xfconf-query");
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    // The stub writes each argument on its own line, so an argument that had been split would show
    // up as extra lines.
    stub.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log + "'\n").toUtf8());
    stub.close();
    stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // The stub's folder goes first, so it is found ahead of an installed xfconf-query. The rest of
    // PATH stays for the commands that the script may need.
    qputenv("PATH", bin.toUtf8() + ":" + oldPath);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("p.png")));
    DesktopShell shell;
    const bool set = browser::slideshow::SetPhotoAsWallpaper(dir.filePath("p.png"), shell, wallpaper);
    // PATH is restored before the assertion, since a failed ASSERT leaves the test at once and
    // would let the change reach later tests.
    qputenv("PATH", oldPath);
    ASSERT_TRUE(set);
    QFile logged(log);
    // The program runs on its own after the call returns, so the log is polled for up to 200 * 50
    // ms = 10 seconds.
    for (int i = 0; i < 200 && !logged.exists(); ++i)
        QTest::qWait(50);
    ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
    // The shell creates the log before printf fills it, so the file can exist while still empty.
    QTest::qWait(50);
    EXPECT_EQ(QString::fromUtf8(logged.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitor0/workspace0/last-image", "-s",
                           wallpaper}));
}

// Run by wallpaper_feh.sh under Xvfb with feh installed.
TEST(WallpaperUnderX, FehPaintsTheRootWindow)
{
    const QString photo = qEnvironmentVariable("LUMORA_WALLPAPER_PHOTO");
    if (photo.isEmpty())
        GTEST_SKIP() << "run by wallpaper_feh.sh";
    // The script's folder outlives this process, so feh still finds the file when it starts.
    const QString wallpaper = qEnvironmentVariable("LUMORA_WALLPAPER_FILE");
    DesktopShell shell;
    EXPECT_TRUE(browser::slideshow::SetPhotoAsWallpaper(photo, shell, wallpaper));
    EXPECT_TRUE(QFile::exists(wallpaper));
}

TEST(Wallpaper, FileLivesInTheUsersPrivateDataFolder)
{
    EXPECT_EQ(WallpaperFilePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                  + QStringLiteral("/Wallpaper.bmp"));
    // An unset XDG_DATA_HOME reads as an empty string, which every path starts with, so this check
    // has effect only when the variable is set.
    EXPECT_TRUE(WallpaperFilePath().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
}

} // namespace
