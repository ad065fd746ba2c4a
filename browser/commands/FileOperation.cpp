#include "browser/commands/FileOperation.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>

#include "browser/BrowserGlobals.h"
#include "browser/commands/FileOperationDialogs.h"
#include "browser/commands/FileSystemOperations.h"
#include "files/PathHelpers.h"
#include "platform/ui/MessageBoxes.h"

namespace browser::commands {

namespace {

struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

FileOutcome RunOne(FileOp op, const QString& path, const QString& targetFolder)
{
    const QString target = targetFolder + files::FileNameOfPath(path);
    switch (op) {
    case FileOp::Delete:
        return DeleteFile(NativePath(path));
    case FileOp::Copy:
        return CopyFileReplacing(NativePath(path), NativePath(target));
    default:
        return MoveFile(NativePath(path), NativePath(target));
    }
}

QString SummaryOf(FileOp op, const QStringList& failures)
{
    static const char* const verbs[] = {"deleted", "copied", "moved"};
    return QStringLiteral("%1 of the selected files could not be %2:\n\n")
               .arg(failures.size())
               .arg(QLatin1String(verbs[int(op)]))
        + failures.join(QLatin1Char('\n'));
}

// The loop over the listed files; no yield inside it.
void FileLoop(FileOp op, FileOperationHost& host, const BrowserGlobals& g)
{
    WaitCursor hourglass;
    const QList<ListedFile> listed = host.listedFiles();
    host.showProgress(listed.size() < 2 ? 1 : int(listed.size()) - 1);
    QStringList failures;
    for (int i = 0; i < listed.size(); ++i) {
        host.setProgress(i);
        if (!listed[i].selected)
            continue;
        const FileOutcome outcome = RunOne(op, listed[i].path, g.browsePath);
        if (!outcome.ok)
            failures << files::FileNameOfPath(listed[i].path) + QStringLiteral(": ") + outcome.error;
    }
    host.hideProgress();
    if (op != FileOp::Copy)
        host.refreshFiles();
    if (!failures.isEmpty())
        platform::messageBoxes().inform(host.window(), g.gsProductName, SummaryOf(op, failures));
}

QString Delete(FileOperationHost& host, BrowserGlobals& g)
{
    const auto answer = platform::messageBoxes().ask(host.window(), QStringLiteral("Confirm File Delete"),
                                                     QStringLiteral("Delete Files?"),
                                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        FileLoop(FileOp::Delete, host, g);
    return {};
}

QString CopyOrMove(FileOp op, FileOperationHost& host, BrowserGlobals& g)
{
    const QString caption
        = op == FileOp::Copy ? QStringLiteral("Copy File(s) to...") : QStringLiteral("Move File(s) to...");
    const QString chosen = fileOperationDialogs().chooseFolder(nullptr, caption, g.browsePath);
    QCoreApplication::processEvents();
    if (chosen.isEmpty()) {
        g.browsePath = HomeFolder();
        return {};
    }
    g.browsePath = chosen;
    FileLoop(op, host, g);
    return {};
}

// The chooser starts at the configured program folder and changes neither it nor the
// copy and move target; Cancel answers nothing, and the caller keeps what it had.
QString ChooseProgram(const BrowserGlobals& g)
{
    const QString chosen
        = fileOperationDialogs().chooseProgram(nullptr, QStringLiteral("Select Custom Tool Path..."), g.exePath);
    QCoreApplication::processEvents();
    return chosen;
}

// The new name is checked before anything is touched, the file keeps its own folder, and
// the lists follow only a rename that happened.
QString Rename(FileOperationHost& host, BrowserGlobals& g)
{
    const QString current = g.gsCurrentFile;
    const QString typed = fileOperationDialogs().askNewName(nullptr, files::FileNameOfPath(current));
    QCoreApplication::processEvents();
    if (typed.isEmpty() || current.isEmpty())
        return {};
    const QString folder = FolderOf(current);
    QString refusal = RefuseNewName(folder, current, typed);
    const QString target = folder + typed;
    if (refusal.isEmpty() && target != current) {
        WaitCursor hourglass;
        const FileOutcome outcome = RenameFile(NativePath(current), NativePath(target));
        if (!outcome.ok)
            refusal
                = QStringLiteral("\"%1\" could not be renamed: %2").arg(files::FileNameOfPath(current), outcome.error);
    }
    if (!refusal.isEmpty()) {
        platform::messageBoxes().inform(host.window(), g.gsProductName, refusal);
        return {};
    }
    g.gsNewFileName = target;
    g.gsCurrentFile = target;
    host.fileRenamed(current, target);
    return {};
}

} // namespace

QString FileOperation(FileOp op, FileOperationHost& host, BrowserGlobals& g)
{
    switch (op) {
    case FileOp::Delete:
        return Delete(host, g);
    case FileOp::Copy:
    case FileOp::Move:
        return CopyOrMove(op, host, g);
    case FileOp::ChooseProgram:
        return ChooseProgram(g);
    case FileOp::Rename:
        return Rename(host, g);
    }
    return {};
}

} // namespace browser::commands
