#pragma once

#include <QList>
#include <QString>
#include <memory>

class QObject;
class QWidget;

namespace browser {
struct BrowserGlobals;
}

namespace browser::commands {

/// One file of the listed folder as the views show it: its own full path and whether the
/// current view has it selected.
struct ListedFile
{
    QString path;
    bool selected = false;
};

class FileLoopRun;

/// What the file commands need of the main window; tests give a plain one.
class FileOperationHost
{
public:
    FileOperationHost();
    virtual ~FileOperationHost(); ///< an operation still running stops after its current file
    virtual QWidget* window() = 0;
    /// The object on whose thread an operation's steps run (the window's); while a Delete,
    /// Copy To or Move To works through its files, each file's work runs off that thread.
    virtual QObject* context() = 0;
    /// Asked on the window's thread before each file: true stops the operation there, the
    /// files before it done and the rest untouched (an Esc meant for the operation since the
    /// progress bar was shown).
    virtual bool stopRequested() { return false; }
    /// A Delete, Copy To or Move To is still working through its files.
    bool operationRunning() const { return m_running != nullptr; }
    /// The items of the view in use in view order, each by its own path with its selection.
    virtual QList<ListedFile> listedFiles() const = 0;
    /// The progress bar: shown with a maximum, moved, hidden.
    virtual void showProgress(int maximum) = 0;
    virtual void setProgress(int value) = 0;
    virtual void hideProgress() = 0;
    /// Lists the folder again.
    virtual void refreshFiles() = 0;
    /// The current file now lives at newPath: the lists and the views' items follow.
    virtual void fileRenamed(const QString& oldPath, const QString& newPath) = 0;

private:
    friend class FileLoopRun;
    std::unique_ptr<FileLoopRun> m_running;
};

/// Operation codes of FileOperation.
enum class FileOp
{
    Delete = 0,
    Copy = 1,
    Move = 2,
    ChooseProgram = 3,
    Rename = 4,
};

/// The one procedure behind Delete, Copy To, Move To and Rename of the main window and the
/// program choice of the preferences. Returns the chosen program's path for
/// ChooseProgram (empty on Cancel), empty otherwise. Failures of single files of a batch do
/// not stop the batch; they are reported together in one message at its end.
/// Delete, Copy To and Move To act on the items selected when the command is given, whatever
/// a listing or the user changes while its box waits; they return once their files are being
/// worked through: the files follow one by one in list order, each off the window's thread, and the end (the list
/// again, the message) comes on the window's thread. The host's stopRequested() ends one
/// before its next file, so a file is never left half done; a stop that leaves chosen files
/// undone says how many were done. While one runs, another is
/// refused with a message.
QString FileOperation(FileOp op, FileOperationHost& host, BrowserGlobals& g);

} // namespace browser::commands
