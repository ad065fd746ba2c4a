#include "browser/commands/HelpLinks.h"

#include <QStandardPaths>

#include "browser/commands/MenuRules.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/Shell.h"

namespace browser::commands {

QStringList HelpFolders(const QString& programFolder)
{
    QStringList folders{programFolder, programFolder + QStringLiteral("/../share/lumora")};
    folders << QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    return folders;
}

bool OpenHelpFile(const QStringList& folders, QString* message)
{
    const QString file = FindHelpFile(folders);
    if (file.isEmpty()) {
        *message = QStringLiteral("The help file \"LumoraExp.chm\" was not found beside the program.");
        return false;
    }
    if (!platform::shell().open(file)) {
        *message = QStringLiteral("No program to show the help file \"%1\" was found.").arg(file);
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

void StartVideoCapture(const QString& programFolder)
{
    platform::shell().startProgram(programFolder + QStringLiteral("/VideoCapture"), {});
}

} // namespace browser::commands
