#pragma once

#include <QString>
#include <QStringList>

namespace browser::commands {

/// The File menu's rule: Send, Delete, Copy To, Move To, Rename and Print need at least
/// one listed file.
bool FileMenuItemsEnabled(int listedCount);

/// What `UpdatePopupMenu` sets before the pop-up menu shows.
struct PopupMenuState
{
    bool setWallpaper = true; ///< not for print settings and album files
    bool editTags = false;    ///< only for taggable images
    bool showAlbum = false;   ///< only when the album holds a file
};

PopupMenuState UpdatePopupMenu(const QString& currentFile, int albumCount);

/// Where the folder history records a newly listed folder: at the selected entry, or at
/// the top when none is selected; -1 when an entry equal to it (same letters, same case)
/// exists already.
int HistoryInsertIndex(const QStringList& entries, const QString& folder, int selectedIndex);

/// The user guide that ships beside the programs.
inline constexpr const char* kHelpFileName = "LumoraExp.html";

/// The help file beside the program's own data: the first of the candidate folders that
/// holds it; empty when none does.
QString FindHelpFile(const QStringList& folders, const QString& fileName = QLatin1String(kHelpFileName));

} // namespace browser::commands
