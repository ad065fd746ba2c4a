#pragma once

#include <QString>
#include <QStringList>
#include <deque>

#include "platform/Seam.h"

class QWidget;

namespace browser::commands {

/// The two small dialogs of the file commands, reached through here so that tests can
/// answer them. Every answer is empty when the user cancelled, by the Cancel button or by
/// the window's close box.
class FileOperationDialogs
{
public:
    virtual ~FileOperationDialogs() = default;

    /// The folder chooser `frmBrowse`: a folder path ending in "/".
    virtual QString chooseFolder(QWidget* parent, const QString& caption, const QString& startFolder) = 0;
    /// The same chooser showing files as well: the chosen file's path.
    virtual QString chooseProgram(QWidget* parent, const QString& caption, const QString& startFolder) = 0;
    /// The rename dialog `frmRename`: the typed name, as typed.
    virtual QString askNewName(QWidget* parent, const QString& currentName) = 0;
};

/// The process-wide dialogs: the real windows unless a test installed others.
FileOperationDialogs& fileOperationDialogs();

/// Dialogs for tests: each request is recorded as "kind|caption|start" and answered from
/// `answers` in order (an empty script answers Cancel). Installs itself for its lifetime.
class ScriptedFileOperationDialogs : public platform::InstalledWhileAlive<FileOperationDialogs>
{
public:
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& startFolder) override;
    QString chooseProgram(QWidget* parent, const QString& caption, const QString& startFolder) override;
    QString askNewName(QWidget* parent, const QString& currentName) override;

    QStringList requests;
    std::deque<QString> answers;

private:
    QString answer(const QString& request);
};

} // namespace browser::commands
