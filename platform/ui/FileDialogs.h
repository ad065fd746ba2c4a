#pragma once

#include <QString>
#include <QStringList>
#include <deque>

#include "platform/Seam.h"

class QWidget;

namespace platform {

/// Every file and folder chooser of the suite goes through here, so that tests can answer
/// them. The process shows real dialogs; a test installs ScriptedFileDialogs, which records
/// what would have been asked and answers from a script. An empty answer is Cancel.
///
/// filter takes Qt's form: "Jpg Files (*.jpg);;All Files (*)".
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    /// Whether a save chooser asks before a name of an existing file is accepted. A caller
    /// that may still change the name (an extension added) asks itself afterwards.
    enum class Overwrite
    {
        Ask,
        CallerAsks
    };

    /// An existing file to open; empty on Cancel.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& startPath, const QString& filter)
        = 0;

    /// A name to save under; empty on Cancel.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& startPath, const QString& filter,
                                 Overwrite overwrite = Overwrite::Ask)
        = 0;

    /// An existing folder; empty on Cancel.
    virtual QString folderName(QWidget* parent, const QString& title, const QString& startFolder) = 0;
};

/// The process-wide file dialogs: real ones unless a test installed others.
FileDialogs& fileDialogs();

/// Installs file dialogs for the process (nullptr restores the real ones); the caller keeps
/// ownership and keeps them alive while installed.
void installFileDialogs(FileDialogs* replacement);

/// File dialogs for tests: every request is recorded and answered at once from `answers`
/// in order (an empty script answers Cancel). Installs itself for its lifetime.
class ScriptedFileDialogs : public InstalledWhileAlive<FileDialogs>
{
public:
    QString openFileName(QWidget* parent, const QString& title, const QString& startPath,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& startPath, const QString& filter,
                         Overwrite overwrite = Overwrite::Ask) override;
    QString folderName(QWidget* parent, const QString& title, const QString& startFolder) override;

    /// One line per request: "open|save|folder", title, start path and filter, joined by '|'.
    QStringList requests;
    std::deque<QString> answers;

private:
    QString answer(const QString& kind, const QString& title, const QString& start, const QString& filter);
};

} // namespace platform
