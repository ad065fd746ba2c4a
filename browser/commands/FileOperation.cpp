#include "browser/commands/FileOperation.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>

#include "browser/commands/FileOperationDialogs.h"
#include "browser/commands/FileSystemOperations.h"
#include "browser/common/BrowserGlobals.h"
#include "files/PathHelpers.h"
#include "platform/jobs/Job.h"
#include "platform/shell/KeyState.h"
#include "platform/ui/MessageBoxes.h"

namespace browser::commands {

namespace {

struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

FileOutcome runOne(FileOp op, const QString& path, const QString& targetFolder)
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

const char* const kVerbs[] = {"deleted", "copied", "moved"};

QString summaryOf(FileOp op, const QStringList& failures)
{
    return QStringLiteral("%1 of the selected files could not be %2:\n\n")
               .arg(failures.size())
               .arg(QLatin1String(kVerbs[int(op)]))
        + failures.join(QLatin1Char('\n'));
}

// A stop leaves files of the user's choice undone: the user hears how far it went.
QString stoppedText(FileOp op, int done, int chosen, int untouched)
{
    static const char* const commands[] = {"Delete", "Copy To", "Move To"};
    return QStringLiteral("%1 was stopped: %2 of the %3 chosen files were %4; the other %5 were left as they were.")
        .arg(QLatin1String(commands[int(op)]))
        .arg(done)
        .arg(chosen)
        .arg(QLatin1String(kVerbs[int(op)]))
        .arg(untouched);
}

} // namespace

// The loop over the listed files: the progress, the stop test and the order stay on the
// window's thread, and each file's work runs on a job; the next file starts when it is done.
class FileLoopRun
{
public:
    static void start(FileOp op, FileOperationHost& host, QList<ListedFile> listed, const BrowserGlobals& g)
    {
        auto run = std::unique_ptr<FileLoopRun>(new FileLoopRun(op, host, std::move(listed), g));
        FileLoopRun* self = run.get();
        host.m_running = std::move(run);
        self->next();
    }

private:
    FileLoopRun(FileOp op, FileOperationHost& host, QList<ListedFile> listed, const BrowserGlobals& g)
        : m_op(op)
        , m_host(host)
        , m_listed(std::move(listed))
        , m_target(g.browsePath)
        , m_productName(g.gsProductName)
        , m_file(host.context())
    {
        host.showProgress(m_listed.size() < 2 ? 1 : int(m_listed.size()) - 1);
    }

    void next()
    {
        for (; m_index < m_listed.size(); ++m_index) {
            m_host.setProgress(m_index);
            if (m_host.stopRequested()) {
                m_stopped = true;
                break;
            }
            if (!m_listed[m_index].selected)
                continue;
            const QString path = m_listed[m_index].path;
            m_file.start([op = m_op, path,
                          target = m_target](const platform::jobs::JobControl&) { return runOne(op, path, target); },
                         [this, path](FileOutcome outcome) {
                             if (!outcome.ok)
                                 m_failures << files::FileNameOfPath(path) + QStringLiteral(": ") + outcome.error;
                             ++m_tried;
                             ++m_index;
                             next();
                         });
            return;
        }
        end();
    }

    void end()
    {
        // Gone from the host first: the list and the message may start another operation.
        const std::unique_ptr<FileLoopRun> self = std::move(m_host.m_running);
        m_host.hideProgress();
        if (m_op != FileOp::Copy)
            m_host.refreshFiles();
        QStringList said;
        const int chosen
            = int(std::count_if(m_listed.begin(), m_listed.end(), [](const ListedFile& f) { return f.selected; }));
        if (m_stopped && m_tried < chosen)
            said << stoppedText(m_op, m_tried - int(m_failures.size()), chosen, chosen - m_tried);
        if (!m_failures.isEmpty())
            said << summaryOf(m_op, m_failures);
        if (!said.isEmpty())
            platform::messageBoxes().inform(m_host.window(), m_productName, said.join(QStringLiteral("\n\n")));
    }

    const FileOp m_op;
    FileOperationHost& m_host;
    const QList<ListedFile> m_listed;
    const QString m_target;
    const QString m_productName;
    WaitCursor m_hourglass;
    platform::jobs::Job<FileOutcome> m_file;
    int m_index = 0;
    int m_tried = 0;        ///< chosen files worked on, done or failed
    bool m_stopped = false; ///< the host asked for a stop
    QStringList m_failures;
};

namespace {

// A command acts on the files chosen when it was given: while its box waits for the user,
// a listing may end and select its first file, or the user may click elsewhere.
QString deleteFiles(FileOperationHost& host, BrowserGlobals& g)
{
    QList<ListedFile> chosen = host.listedFiles();
    QMessageBox::StandardButton answer;
    {
        // The Esc that answers the question is the box's, not a stop of a listing behind it.
        const platform::EscapeAnswersBox box;
        answer = platform::messageBoxes().ask(host.window(), QStringLiteral("Confirm File Delete"),
                                              QStringLiteral("Delete Files?"), QMessageBox::Yes | QMessageBox::No,
                                              QMessageBox::No);
    }
    if (answer == QMessageBox::Yes)
        FileLoopRun::start(FileOp::Delete, host, std::move(chosen), g);
    return {};
}

QString copyOrMove(FileOp op, FileOperationHost& host, BrowserGlobals& g)
{
    QList<ListedFile> files = host.listedFiles();
    const QString caption
        = op == FileOp::Copy ? QStringLiteral("Copy File(s) to...") : QStringLiteral("Move File(s) to...");
    const QString chosen = fileOperationDialogs().chooseFolder(nullptr, caption, g.browsePath);
    if (chosen.isEmpty()) {
        g.browsePath = HomeFolder();
        return {};
    }
    g.browsePath = chosen;
    FileLoopRun::start(op, host, std::move(files), g);
    return {};
}

// The chooser starts at the configured program folder and changes neither it nor the
// copy and move target; Cancel answers nothing, and the caller keeps what it had.
QString chooseProgramPath(const BrowserGlobals& g)
{
    const QString chosen
        = fileOperationDialogs().chooseProgram(nullptr, QStringLiteral("Select Custom Tool Path..."), g.exePath);
    return chosen;
}

// The new name is checked before anything is touched, the file keeps its own folder, and
// the lists follow only a rename that happened.
QString renameFile(FileOperationHost& host, BrowserGlobals& g)
{
    const QString current = g.gsCurrentFile;
    const QString typed = fileOperationDialogs().askNewName(nullptr, files::FileNameOfPath(current));
    if (typed.isEmpty() || current.isEmpty())
        return {};
    const QString folder = folderOf(current);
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

FileOperationHost::FileOperationHost() = default;
FileOperationHost::~FileOperationHost() = default;

QString FileOperation(FileOp op, FileOperationHost& host, BrowserGlobals& g)
{
    // Two operations at once could reach the same file (a move in flight, a delete); the
    // one running can be stopped with Esc.
    if (op <= FileOp::Move && host.operationRunning()) {
        platform::messageBoxes().inform(host.window(), g.gsProductName,
                                        QStringLiteral("A file operation is still running; press Esc to stop it."));
        return {};
    }
    switch (op) {
    case FileOp::Delete:
        return deleteFiles(host, g);
    case FileOp::Copy:
    case FileOp::Move:
        return copyOrMove(op, host, g);
    case FileOp::ChooseProgram:
        return chooseProgramPath(g);
    case FileOp::Rename:
        return renameFile(host, g);
    }
    return {};
}

} // namespace browser::commands
