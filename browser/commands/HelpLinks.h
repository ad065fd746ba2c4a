#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {
class SettingsStore;
}

namespace browser::commands {

/// Where the help file is looked for: the program's own folder and its data folders,
/// never the current folder.
QStringList HelpFolders(const QString& programFolder);

/// Opens the help file with whatever the desktop opens it with; false with *error set
/// when there is no help file or nothing to show it.
bool OpenHelpFile(const QStringList& folders, QString* error);

/// Opens the page of a Help menu item (the stored address, else the default).
void OpenWebPage(const platform::SettingsStore& store, const QString& key, const QString& fallback);

/// Toolbar "Find": the current folder in the desktop's file manager, whose search starts there.
void OpenFolderForSearch(const QString& folder);

/// Toolbar "Video": the separate capture program beside this one; nothing waits for it.
/// A program that is missing or does not start is reported in a message box over parent
/// (false); none ships with the suite.
bool StartVideoCapture(const QString& programFolder, QWidget* parent, const QString& title);

} // namespace browser::commands
