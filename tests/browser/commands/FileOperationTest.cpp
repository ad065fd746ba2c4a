// The file commands through a plain host: dialogs and message boxes answered by scripts,
// the files on a real temporary tree.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "browser/commands/FileOperation.h"
#include "browser/commands/FileOperationDialogs.h"
#include "browser/common/BrowserGlobals.h"
#include "platform/ui/MessageBoxes.h"

namespace {

using namespace browser;
using namespace browser::commands;

// Stands in for the main window: it hands out the listed files and records what the command calls,
// so that a case can compare the calls afterwards. It shows no window and keeps the selection just
// as the case set it.
struct PlainHost : FileOperationHost
{
    QList<ListedFile> files;
    int refreshed = 0;
    QList<int> progress;
    QStringList renamed;
    QObject windowThread;
    int stopAtQuestion = 0; ///< stopRequested() answers true at this question (from 1)
    int questions = 0;
    QWidget* window() override { return nullptr; }
    QObject* context() override { return &windowThread; }
    // Questions count from 1, so the default stopAtQuestion of 0 never matches. The test is for
    // equality: the answer is true once, and a later question would get false again.
    bool stopRequested() override { return ++questions == stopAtQuestion; }
    QList<ListedFile> listedFiles() const override { return files; }
    // The maximum is stored negated to tell it apart from the steps in the same list: -2, 0, 1, 2
    // is a maximum of 2 followed by three steps.
    void showProgress(int maximum) override { progress << -maximum; }
    void setProgress(int value) override { progress << value; }
    void hideProgress() override { }
    void refreshFiles() override { ++refreshed; }
    // Old and new path are appended as a pair, so one rename adds two entries.
    void fileRenamed(const QString& oldPath, const QString& newPath) override { renamed << oldPath << newPath; }
};

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file is not
// mistaken for an empty one.
QByteArray Content(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Gives each case a source folder with three listed, unselected files and an empty target folder.
// dir must stay declared before src and dst, because members are initialised in order and both
// paths are built from it. The two paths end in a slash, so a file name can be appended directly.
struct FileOperationFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString src = dir.filePath(QStringLiteral("src")) + QLatin1Char('/');
    QString dst = dir.filePath(QStringLiteral("dst")) + QLatin1Char('/');
    PlainHost host;
    BrowserGlobals g;
    ScriptedFileOperationDialogs dialogs;
    platform::ScriptedMessageBoxes boxes;

    /// Runs a file command and lets its files be worked through to the end.
    QString Run(FileOp op)
    {
        const QString answer = FileOperation(op, host, g);
        QDeadlineTimer bound(30000);
        // FileOperation can return while its files are still being worked through, so events are
        // processed here until the operation ends. The 30 second bound turns a hang into a failed
        // expectation.
        while (host.operationRunning() && !bound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_FALSE(host.operationRunning());
        return answer;
    }

    void SetUp() override
    {
        QDir().mkpath(src);
        QDir().mkpath(dst);
        g.gsProductName = QStringLiteral("Lumora Explorer");
        // The folder chooser starts in browsePath, which is why dst appears at the end of the
        // recorded request.
        g.browsePath = dst;
        // The blank and the $(d) would break a command that went through a shell. Each file's
        // content includes its own name, so files swapped by mistake are noticed.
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
    EXPECT_EQ(Run(FileOp::Copy), QString());
    // A request is recorded as kind, title and starting point, separated by bars.
    EXPECT_EQ(dialogs.requests, QStringList({"folder|Copy File(s) to...|" + dst}));
    EXPECT_EQ(Content(dst + "a.jpg"), "photo a.jpg");
    EXPECT_EQ(Content(dst + "$(d).jpg"), "photo $(d).jpg");
    EXPECT_FALSE(QFile::exists(dst + "b c.jpg"));
    EXPECT_EQ(host.refreshed, 0);
    // The progress counts positions in the listing, not selected files: three listed files give a
    // maximum of 2, and the unselected one at position 1 is stepped over too.
    EXPECT_EQ(host.progress, QList<int>({-2, 0, 1, 2}));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(FileOperationFixture, CopyIntoTheSameFolderKeepsEverySource)
{
    for (ListedFile& f : host.files)
        f.selected = true;
    dialogs.answers = {src};
    // Source and target are the same file here. Opening the target for writing would empty the
    // source, and a move that copies and then deletes would lose it. Neither command reports this
    // as an error.
    Run(FileOp::Copy);
    EXPECT_EQ(Content(src + "b c.jpg"), "photo b c.jpg");
    dialogs.answers = {src};
    Run(FileOp::Move);
    EXPECT_EQ(Content(src + "a.jpg"), "photo a.jpg");
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// The chooser's Cancel (its button or its close box) ends the command; the next chooser
// starts in the home folder.
TEST_F(FileOperationFixture, CancelledChooserEndsTheCommand)
{
    host.files[0].selected = true;
    // With no answer scripted the chooser returns as if cancelled.
    Run(FileOp::Move);
    EXPECT_TRUE(QFile::exists(src + "a.jpg"));
    EXPECT_EQ(g.browsePath, HomeFolder());
    EXPECT_EQ(host.refreshed, 0);
}

TEST_F(FileOperationFixture, MoveWithAVanishedFileMovesTheOthersAndSaysSoOnce)
{
    for (ListedFile& f : host.files)
        f.selected = true;
    // The file vanishes after it was listed and sits between two good ones, so the move must carry
    // on past the failure. The failure does not prevent the single refresh at the end.
    QFile::remove(src + "b c.jpg");
    dialogs.answers = {dst};
    Run(FileOp::Move);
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
    Run(FileOp::Delete);
    EXPECT_TRUE(QFile::exists(src + "b c.jpg"));
    // Answering No must not even refresh the listing; the count reaches 1 only after the confirmed
    // delete.
    EXPECT_EQ(host.refreshed, 0);
    boxes.answers = {QMessageBox::Yes};
    Run(FileOp::Delete);
    EXPECT_FALSE(QFile::exists(src + "b c.jpg"));
    EXPECT_TRUE(QFile::exists(src + "a.jpg"));
    EXPECT_EQ(boxes.titles, QStringList({"Confirm File Delete", "Confirm File Delete"}));
    EXPECT_EQ(host.refreshed, 1);
}

// Esc between files (the host's stop answer) ends Delete, Copy To and Move To before the
// next file: the files before it are done whole, the rest untouched, and nothing else is
// left in either folder. A message says how many of the chosen files were done.
TEST_F(FileOperationFixture, StoppedMidwayTheFilesBeforeAreDoneWholeAndTheRestUntouched)
{
    // leftInSource and inTarget describe the files already done when the stop comes; files not
    // reached are expected in the source only.
    struct Case
    {
        FileOp op;
        bool leftInSource;
        bool inTarget;
        int refreshed;
        QStringList said;
    };
    const auto stopped = [](const char* name, const char* done) {
        return QStringLiteral("%1 was stopped: 3 of the 6 chosen files were %2; the other 3 were left as they were.")
            .arg(QLatin1String(name), QLatin1String(done));
    };
    // Copy leaves the source listing valid and so expects no refresh; Move and Delete expect one
    // even when stopped. Delete's texts begin with its question, which the other two do not ask.
    for (const Case& c : {Case{FileOp::Copy, true, true, 0, {stopped("Copy To", "copied")}},
                          Case{FileOp::Move, false, true, 1, {stopped("Move To", "moved")}},
                          Case{FileOp::Delete, false, false, 1, {"Delete Files?", stopped("Delete", "deleted")}}}) {
        SCOPED_TRACE(int(c.op));
        // Both folders are rebuilt for each command, since the one before has moved or copied
        // files.
        QDir(src).removeRecursively();
        QDir(dst).removeRecursively();
        QDir().mkpath(src);
        QDir().mkpath(dst);
        host.files.clear();
        host.progress.clear();
        host.refreshed = 0;
        // The count must start again at 0, or the stop would not fall before the fourth file in
        // the next case.
        host.questions = 0;
        boxes.texts.clear();
        QStringList names;
        for (int i = 0; i < 6; ++i) {
            names << QStringLiteral("f%1.jpg").arg(i);
            QFile f(src + names.last());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Each file is filled with its own letter, so a partly written or mixed-up copy
            // differs from the expected bytes.
            f.write(QByteArray(256 * 1024, char('a' + i)));
            f.close();
            host.files << ListedFile{f.fileName(), true};
        }
        host.stopAtQuestion = 4; // asked before each file: stops before the fourth
        // The folder is for Copy and Move, the Yes below for Delete; setting both each time lets
        // one loop serve all three.
        dialogs.answers = {dst};
        boxes.answers = {QMessageBox::Yes};
        Run(c.op);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const QByteArray whole(256 * 1024, char('a' + i));
            const bool done = i < 3;
            // Files 0 to 2 are done. They remain in the source only after Copy, while files 3 to 5
            // remain there in every case.
            EXPECT_EQ(QFile::exists(src + names[i]), !done || c.leftInSource);
            if (!done || c.leftInSource)
                EXPECT_EQ(Content(src + names[i]), whole);
            EXPECT_EQ(QFile::exists(dst + names[i]), done && c.inTarget);
            if (done && c.inTarget)
                EXPECT_EQ(Content(dst + names[i]), whole);
        }
        // Hidden files are counted too, so a temporary file left behind by the stop would be
        // found.
        EXPECT_EQ(QDir(dst).entryList(QDir::Files | QDir::Hidden).size(), c.inTarget ? 3 : 0);
        EXPECT_EQ(QDir(src).entryList(QDir::Files | QDir::Hidden).size(), c.leftInSource ? 6 : 3);
        // Six listed files give a maximum of 5. Position 3 is reported although the fourth file is
        // then left alone.
        EXPECT_EQ(host.progress, QList<int>({-5, 0, 1, 2, 3}));
        EXPECT_EQ(host.refreshed, c.refreshed);
        EXPECT_EQ(boxes.texts, c.said);
    }
}

// The command returns while its files are worked through; a second one meanwhile is
// refused and touches nothing.
TEST_F(FileOperationFixture, ASecondOperationWhileOneRunsIsRefused)
{
    for (ListedFile& f : host.files)
        f.selected = true;
    dialogs.answers = {dst};
    // Called directly and not through Run, which would wait for the end and leave nothing running
    // to collide with.
    FileOperation(FileOp::Copy, host, g);
    ASSERT_TRUE(host.operationRunning());
    FileOperation(FileOp::Delete, host, g);
    // A single text means that the Delete was refused before it could ask its own question.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith("A file operation is still running"));
    EXPECT_EQ(boxes.titles, QStringList({"Lumora Explorer"}));
    // The copy must end before the contents are compared, and before the host and the folders it
    // works on are destroyed.
    while (host.operationRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (const char* name : {"a.jpg", "b c.jpg", "$(d).jpg"}) {
        EXPECT_EQ(Content(src + QLatin1String(name)), QByteArray("photo ") + name);
        EXPECT_EQ(Content(dst + QLatin1String(name)), QByteArray("photo ") + name);
    }
}

TEST_F(FileOperationFixture, RenameKeepsTheFileInItsFolderAndFollowsInTheLists)
{
    // Rename works on the current file: nothing is selected in this case.
    g.gsCurrentFile = src + "a.jpg";
    dialogs.answers = {"new \"name\".jpg"};
    Run(FileOp::Rename);
    // The dialog is offered the bare file name, without its folder.
    EXPECT_EQ(dialogs.requests, QStringList({"rename|Rename File|a.jpg"}));
    EXPECT_EQ(Content(src + "new \"name\".jpg"), "photo a.jpg");
    EXPECT_EQ(g.gsCurrentFile, src + "new \"name\".jpg");
    // The host is told both paths, so its lists can follow the file without a refresh.
    EXPECT_EQ(host.renamed, QStringList({src + "a.jpg", src + "new \"name\".jpg"}));
}

// Refused names and the close box (an empty answer) change nothing at all.
TEST_F(FileOperationFixture, RefusedRenameChangesNothing)
{
    g.gsCurrentFile = src + "a.jpg";
    // Only the empty answer is silent; the other three bring one message each. They would name a
    // folder, leave the folder, and overwrite an existing file.
    for (const QString typed : {"", "..", "../x.jpg", "b c.jpg"}) {
        dialogs.answers = {typed};
        Run(FileOp::Rename);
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
    // The chooser is cancelled in this first call, and the command returns an empty path.
    EXPECT_EQ(Run(FileOp::ChooseProgram), QString());
    dialogs.answers = {"/usr/bin/gimp"};
    EXPECT_EQ(Run(FileOp::ChooseProgram), QStringLiteral("/usr/bin/gimp"));
    EXPECT_EQ(dialogs.requests[0], "program|Select Custom Tool Path...|/usr/bin");
    // Unlike a cancelled folder chooser, which resets browsePath to the home folder, this one
    // leaves it alone. exePath is only the starting point and does not follow the choice.
    EXPECT_EQ(g.browsePath, dst);
    EXPECT_EQ(g.exePath, QStringLiteral("/usr/bin"));
}

} // namespace
