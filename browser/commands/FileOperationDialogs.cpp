/*
 * Answers the file commands' questions either with real modal windows or from a test's script.
 * Callers go through fileOperationDialogs(), which gives the installed replacement if there is one
 * and the real windows otherwise, so the commands run the same code in both cases.
 */
#include "browser/commands/FileOperationDialogs.h"

#include "browser/commands/frmBrowse.h"
#include "browser/commands/frmRename.h"

namespace browser::commands {

namespace {

class WindowDialogs : public FileOperationDialogs
{
public:
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& startFolder) override
    {
        frmBrowse chooser(caption, startFolder, frmBrowse::Folders, parent);
        // The result of exec() is not looked at: browsePath() alone tells a choice from a cancel,
        // so it has to be empty after a cancel.
        chooser.exec();
        return chooser.browsePath();
    }
    QString chooseProgram(QWidget* parent, const QString& caption, const QString& startFolder) override
    {
        frmBrowse chooser(caption, startFolder, frmBrowse::FoldersAndFiles, parent);
        chooser.exec();
        return chooser.browsePath();
    }
    QString askNewName(QWidget* parent, const QString& currentName) override
    {
        frmRename dialog(currentName, parent);
        dialog.exec();
        return dialog.newName();
    }
};

} // namespace

FileOperationDialogs& fileOperationDialogs()
{
    static WindowDialogs real;
    return platform::Seam<FileOperationDialogs>::current(real);
}

QString ScriptedFileOperationDialogs::chooseFolder(QWidget*, const QString& caption, const QString& startFolder)
{
    return answer(QStringLiteral("folder|") + caption + QLatin1Char('|') + startFolder);
}

QString ScriptedFileOperationDialogs::chooseProgram(QWidget*, const QString& caption, const QString& startFolder)
{
    return answer(QStringLiteral("program|") + caption + QLatin1Char('|') + startFolder);
}

QString ScriptedFileOperationDialogs::askNewName(QWidget*, const QString& currentName)
{
    // Asking about "a.tif" records "rename|Rename File|a.tif"; the caption is fixed here because
    // askNewName receives none.
    return answer(QStringLiteral("rename|Rename File|") + currentName);
}

QString ScriptedFileOperationDialogs::answer(const QString& request)
{
    // Recorded before an answer is taken, so requests also lists questions asked after the script
    // ran out.
    requests << request;
    return platform::NextAnswer(answers);
}

} // namespace browser::commands
