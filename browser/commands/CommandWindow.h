#pragma once

#include <QString>
#include <QStringList>

#include "browser/preferences/PreferenceValues.h"

class QProgressBar;
class QWidget;

namespace platform {
class SettingsStore;
}

namespace browser {
class DetailView;
class FolderTree;
class ThumbnailView;
} // namespace browser

namespace browser::commands {

/// What the menus' commands need of the main window: its views, its listed files, its
/// progress bar and the window commands that change its own state. The main window
/// implements it; the commands know this and never the window, so the window's files
/// may include the commands and not the other way round.
class CommandWindow
{
public:
    virtual ~CommandWindow() = default;

    /// The window itself: the parent of the menus, dialogs and messages the commands show.
    virtual QWidget* dialogParent() = 0;
    /// Where the help file and the programs the commands start are looked for.
    virtual QString programFolder() const = 0;
    virtual platform::SettingsStore& settingsStore() = 0;

    /// Full paths of the listed files in view order.
    virtual const QStringList& lbFilTiffs() const = 0;
    /// The thumbnail view is the one shown (else the detail list).
    virtual bool thumbnailMode() const = 0;
    virtual ThumbnailView* thumbnailView() const = 0;
    virtual DetailView* detailView() const = 0;
    virtual FolderTree* folderTree() const = 0;
    virtual QProgressBar* progressBar() const = 0;
    virtual void showProgress(bool visible) = 0;

    /// Lists the current folder again.
    virtual void RefreshFiles() = 0;
    /// The file at oldPath is now at newPath: the listing follows.
    virtual void fileRenamed(const QString& oldPath, const QString& newPath) = 0;
    /// The current file's picture in the thumbnail view is made again.
    virtual void UpdateImageInImageList() = 0;

    /// Makes tool 0 to 6 the default for opening a file, or opens the current file with it.
    virtual void SetImageTool(int tool) = 0;
    virtual void ImageTool(int tool) = 0;
    virtual void mnuMainFileOpen_Click() = 0;
    virtual void mnuSearchSettings_Click() = 0;
    virtual void clearFolderHistory() = 0;
    /// What the preferences dialog shows, and taking what it answers.
    virtual preferences::PreferenceValues preferencesNow() const = 0;
    virtual void applyPreferences(const preferences::PreferenceValues& values) = 0;
};

} // namespace browser::commands
