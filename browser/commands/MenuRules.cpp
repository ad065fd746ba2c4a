/*
 * Small decisions for the menus, the folder history and the help lookup, worked out from the
 * arguments with nothing remembered between calls.
 */
#include "browser/commands/MenuRules.h"

#include <QDir>
#include <QFileInfo>

#include "files/FileTypes.h"

namespace browser::commands {

bool FileMenuItemsEnabled(int listedCount)
{
    return listedCount >= 1;
}

PopupMenuState UpdatePopupMenu(const QString& currentFile, int albumCount)
{
    PopupMenuState state;
    state.setWallpaper = !files::IsPrintSettingsFile(currentFile) && !files::IsImageListFile(currentFile);
    state.editTags = files::IsTaggableImage(currentFile);
    state.showAlbum = albumCount >= 1;
    return state;
}

int HistoryInsertIndex(const QStringList& entries, const QString& folder, int selectedIndex)
{
    if (entries.contains(folder, Qt::CaseSensitive))
        return -1;
    // An index equal to the size is accepted, because inserting there appends: with three entries
    // 3 stays 3, while 4 or -1 becomes 0.
    return selectedIndex >= 0 && selectedIndex <= entries.size() ? selectedIndex : 0;
}

QString FindHelpFile(const QStringList& folders, const QString& fileName)
{
    for (const QString& folder : folders) {
        const QString candidate = QDir(folder).filePath(fileName);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace browser::commands
