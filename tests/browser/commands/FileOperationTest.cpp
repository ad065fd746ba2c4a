// The file commands through a plain host: dialogs and message boxes answered by scripts,
// the files on a real temporary tree.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "browser/BrowserGlobals.h"
#include "browser/commands/FileOperation.h"
#include "browser/commands/FileOperationDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace {

using namespace browser;
using namespace browser::commands;

struct PlainHost : FileOperationHost
{
    QList<ListedFile> files;
    int refreshed = 0;
    QList<int> progress;
    QStringList renamed;
    QWidget* window() override { return nullptr; }
    QList<ListedFile> listedFiles() const override { return files; }
    void showProgress(int maximum) override { progress << -maximum; }
    void setProgress(int value) override { progress << value; }
    void hideProgress() override { }
    void refreshFiles() override { ++refreshed; }
    void fileRenamed(const QString& oldPath, const QString& newPath) override { renamed << oldPath << newPath; }
};

QByteArray Content(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct FileOperationFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString src = dir.filePath(QStringLiteral("src")) + QLatin1Char('/');
    QString dst = dir.filePath(QStringLiteral("dst")) + QLatin1Char('/');
    PlainHost host;
    BrowserGlobals g;
    ScriptedFileOperationDialogs dialogs;
    platform::ScriptedMessageBoxes boxes;

    void SetUp() override
    {
        QDir().mkpath(src);
        QDir().mkpath(dst);
        g.gsProductName = QStringLiteral("Lumora Explorer");
        g.browsePath = dst;
        for (const char* name : {"a.jpg", "b c.jpg", "$(d).jpg"}) {
            QFile f(src + QLatin1String(name));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray("photo ") + name);
            host.files << ListedFile{f.fileName(), false};
        }
    }
};

TEST_F(FileOperationFixture, CopiesTheSelectedFilesOnlyAndLeavesTheListing)
{
    host.files[0].selected = host.files[2].selected = true;
    dialogs.answers = {dst};
    EXPECT_EQ(FileOperation(FileOp::Copy, host, g), QString());
    EXPECT_EQ(dialogs.requests, QStringList({"folder|Copy File(s) to...|" + dst}));
    EXPECT_EQ(Content(dst + "a.jpg"), "photo a.jpg");
    EXPECT_EQ(Content(dst + "$(d).jpg"), "photo $(d).jpg");
    EXPECT_FALSE(QFile::exists(dst + "b c.jpg"));
    EXPECT_EQ(host.refreshed, 0);
    EXPECT_EQ(host.progress, QList<int>({-2, 0, 1, 2}));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(FileOperationFixture, CopyIntoTheSameFolderKeepsEverySource)
{
    for (ListedFile& f : host.files)
        f.selected = true;
    dialogs.answers = {src};
    FileOperation(FileOp::Copy, host, g);
    EXPECT_EQ(Content(src + "b c.jpg"), "photo b c.jpg");
    dialogs.answers = {src};
    FileOperation(FileOp::Move, host, g);
    EXPECT_EQ(Content(src + "a.jpg"), "photo a.jpg");
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// The chooser's Cancel (its button or its close box) ends the command; the next chooser
// starts in the home folder.
TEST_F(FileOperationFixture, CancelledChooserEndsTheCommand)
{
    host.files[0].selected = true;
    FileOperation(FileOp::Move, host, g);
    EXPECT_TRUE(QFile::exists(src + "a.jpg"));
    EXPECT_EQ(g.browsePath, HomeFolder());
    EXPECT_EQ(host.refreshed, 0);
}

TEST_F(FileOperationFixture, MoveWithAVanishedFileMovesTheOthersAndSaysSoOnce)
{
    for (ListedFile& f : host.files)
        f.selected = true;
    QFile::remove(src + "b c.jpg");
    dialogs.answers = {dst};
    FileOperation(FileOp::Move, host, g);
    EXPECT_EQ(Content(dst + "a.jpg"), "photo a.jpg");
    EXPECT_EQ(Content(dst + "$(d).jpg"), "photo $(d).jpg");
    EXPECT_FALSE(QFile::exists(src + "a.jpg"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith("1 of the selected files could not be moved:"));
    EXPECT_TRUE(boxes.texts[0].contains("b c.jpg: "));
    EXPECT_EQ(host.refreshed, 1);
}

TEST_F(FileOperationFixture, DeleteAsksFirst)
{
    host.files[1].selected = true;
    boxes.answers = {QMessageBox::No};
    FileOperation(FileOp::Delete, host, g);
    EXPECT_TRUE(QFile::exists(src + "b c.jpg"));
    EXPECT_EQ(host.refreshed, 0);
    boxes.answers = {QMessageBox::Yes};
    FileOperation(FileOp::Delete, host, g);
    EXPECT_FALSE(QFile::exists(src + "b c.jpg"));
    EXPECT_TRUE(QFile::exists(src + "a.jpg"));
    EXPECT_EQ(boxes.titles, QStringList({"Confirm File Delete", "Confirm File Delete"}));
    EXPECT_EQ(host.refreshed, 1);
}

TEST_F(FileOperationFixture, RenameKeepsTheFileInItsFolderAndFollowsInTheLists)
{
    g.gsCurrentFile = src + "a.jpg";
    dialogs.answers = {"new \"name\".jpg"};
    FileOperation(FileOp::Rename, host, g);
    EXPECT_EQ(dialogs.requests, QStringList({"rename|Rename File|a.jpg"}));
    EXPECT_EQ(Content(src + "new \"name\".jpg"), "photo a.jpg");
    EXPECT_EQ(g.gsCurrentFile, src + "new \"name\".jpg");
    EXPECT_EQ(host.renamed, QStringList({src + "a.jpg", src + "new \"name\".jpg"}));
}

// Refused names and the close box (an empty answer) change nothing at all.
TEST_F(FileOperationFixture, RefusedRenameChangesNothing)
{
    g.gsCurrentFile = src + "a.jpg";
    for (const QString typed : {"", "..", "../x.jpg", "b c.jpg"}) {
        dialogs.answers = {typed};
        FileOperation(FileOp::Rename, host, g);
    }
    EXPECT_EQ(boxes.texts.size(), 3);
    EXPECT_EQ(g.gsCurrentFile, src + "a.jpg");
    EXPECT_TRUE(host.renamed.isEmpty());
    EXPECT_EQ(Content(src + "b c.jpg"), "photo b c.jpg");
    EXPECT_EQ(QDir(src).count(), 5u); // three files, "." and ".."
}

TEST_F(FileOperationFixture, ProgramChooserNeverTouchesTheFolders)
{
    g.exePath = QStringLiteral("/usr/bin");
    EXPECT_EQ(FileOperation(FileOp::ChooseProgram, host, g), QString());
    dialogs.answers = {"/usr/bin/gimp"};
    EXPECT_EQ(FileOperation(FileOp::ChooseProgram, host, g), QStringLiteral("/usr/bin/gimp"));
    EXPECT_EQ(dialogs.requests[0], "program|Select Custom Tool Path...|/usr/bin");
    EXPECT_EQ(g.browsePath, dst);
    EXPECT_EQ(g.exePath, QStringLiteral("/usr/bin"));
}

} // namespace
