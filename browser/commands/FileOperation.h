#pragma once

#include <QList>
#include <QString>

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

/// What the file commands need of the main window; tests give a plain one.
class FileOperationHost
{
public:
    virtual ~FileOperationHost() = default;
    virtual QWidget* window() = 0;
    /// The listed files in view order, each with its selection in the current view mode.
    virtual QList<ListedFile> listedFiles() const = 0;
    /// The progress bar: shown with a maximum, moved, hidden.
    virtual void showProgress(int maximum) = 0;
    virtual void setProgress(int value) = 0;
    virtual void hideProgress() = 0;
    /// Lists the folder again.
    virtual void refreshFiles() = 0;
    /// The current file now lives at newPath: the lists and the views' items follow.
    virtual void fileRenamed(const QString& oldPath, const QString& newPath) = 0;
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
QString FileOperation(FileOp op, FileOperationHost& host, BrowserGlobals& g);

} // namespace browser::commands
