/*
 * Locates the help file and hands help, web pages, folders and the capture program to the platform
 * shell. HelpFolders supplies the search list for OpenHelpFile, which returns its failure as text
 * for the caller to show. StartVideoCapture shows its own message box, while OpenWebPage and
 * OpenFolderForSearch report nothing.
 */
#include "browser/commands/HelpLinks.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "browser/commands/MenuRules.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/Shell.h"
#include "platform/ui/MessageBoxes.h"

namespace browser::commands {

QStringList HelpFolders(const QString& programFolder)
{
    // The second entry is relative to the program: from /usr/bin it resolves to /usr/share/lumora.
    // The program's own folder stays first in the list.
    QStringList folders{programFolder, programFolder + QStringLiteral("/../share/lumora")};
    folders << QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    return folders;
}

bool OpenHelpFile(const QStringList& folders, QString* error)
{
    const QString file = FindHelpFile(folders);
    if (file.isEmpty()) {
        *error = QStringLiteral("The help file \"%1\" was not found beside the program.")
                     .arg(QLatin1String(kHelpFileName));
        return false;
    }
    if (!platform::shell().open(file)) {
        *error = QStringLiteral("No program to show the help file \"%1\" was found.").arg(file);
        return false;
    }
    return true;
}

void OpenWebPage(const platform::SettingsStore& store, const QString& key, const QString& fallback)
{
    platform::shell().open(store.get(QStringLiteral("Settings"), key, fallback));
}

void OpenFolderForSearch(const QString& folder)
{
    platform::shell().open(folder);
}

bool StartVideoCapture(const QString& programFolder, QWidget* parent, const QString& title)
{
    const QString program = programFolder + QStringLiteral("/VideoCapture");
    QString failure;
    // Checking for the file first lets the user tell a missing program from one that is there but
    // does not start.
    if (!QFileInfo(program).isFile())
        failure = QStringLiteral("The video capture program was not found at \"%1\".").arg(program);
    else if (!platform::shell().startProgram(program, {}))
        failure = QStringLiteral("The video capture program \"%1\" could not be started.").arg(program);
    if (!failure.isEmpty())
        platform::messageBoxes().inform(parent, title, failure);
    return failure.isEmpty();
}

} // namespace browser::commands
