#pragma once

#include <QStringList>

#include "browser/common/BrowserGlobals.h"

namespace platform {
class SettingsStore;
}

namespace browser {

/// What the main window keeps in its controls between LoadSettings and SaveSettings:
/// check marks, the detail view's options, the window's Top and Left and the folder history.
struct MainWindowOptions
{
    bool gridLines = false;             ///< "lvSelected.GridLines"
    bool includeSubDirectories = false; ///< "LEADThumb1.IncludeSubDirectories"
    bool thumbnailsChecked = true;      ///< "mnuMainViewTileBoxTileImage.Checked": the view mode
    bool largeIconsChecked = false;     ///< "mnuMainViewTileBoxTileFilename.Checked"
    int listViewStyle = 3;              ///< "lvSelected.View": 3 is the detail view with columns
    bool sorted = true;                 ///< "lvSelected.Sorted"
    bool searchChecked = false;         ///< "mnuSearchOn.Checked"
    double topTwips = 180;              ///< "Me.TOp"
    double leftTwips = 105;             ///< "Me.Left"
    QStringList folderHistory;          ///< the entries of cboDirPath, in list order
};

/// The number of folder-history entries kept in the store.
constexpr int kStoredHistoryEntries = 10;

/// Reads the sections "Globals", "Settings", "MainScreenSettings" and
/// "MainComboDirEntries" in their fixed order. A stored text that does not convert to
/// its target (or does not fit it) reads as the key's default, so one damaged value
/// cannot stop the program from starting.
void LoadSettings(const platform::SettingsStore& store, BrowserGlobals& g, MainWindowOptions& options);

/// Writes the same keys back, the ten history keys always (empty past the list's end).
void SaveSettings(platform::SettingsStore& store, const BrowserGlobals& g, const MainWindowOptions& options);

} // namespace browser
