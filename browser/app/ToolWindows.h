#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace browser::album {
class PhotoAlbum;
class frmBrowserImageFileList;
} // namespace browser::album
namespace browser::find {
class frmLocate;
}

namespace browser {

class frmBrowserMain;
class ToolDispatch;

/// The main window's photo album, slide show, find and wallpaper commands: one instance of
/// each window, each given the values it needs from the main window when it opens.
class ToolWindows : public QObject
{
    Q_OBJECT

public:
    explicit ToolWindows(frmBrowserMain& mainWindow);
    ~ToolWindows() override;

    /// "&Photo Album", toolbar "View Photo Album...", pop-up "Show &Photo Album...".
    void showPhotoAlbum();
    /// A double click on a Photo Album file.
    void OpenImageListFile(const QString& path);
    /// "Current Folder" (0), "Selected Images" (1), "Photo Album" (2): modal.
    void showSlideShow(int mode);
    /// "Find: Folders, &Files or Text in Files".
    void showFindFiles();
    /// Pop-up "Set Photo as Wallpaper"; false when the current file gave no wallpaper.
    bool setPhotoAsWallpaper();
    /// Pop-up "&Add File(s) to Photo Album": the selected items' files, each at most once.
    void AddSelectionToAlbum();

    /// The paths of the items selected in the view in use, in view order.
    QStringList selectedFiles() const;

private:
    album::frmBrowserImageFileList& albumWindow();

    frmBrowserMain& m_main;
    QPointer<album::frmBrowserImageFileList> m_album;
    QPointer<find::frmLocate> m_locate;
};

/// Registers the album, slide show, find and wallpaper commands and the album list.
void RegisterToolWindows(ToolDispatch& dispatch, frmBrowserMain& mainWindow);

/// AddSelectionToAlbum's rule: the selected paths, appended in view order unless the album
/// list holds them already.
void AddSelectionToAlbum(album::PhotoAlbum& album, const QStringList& selected);

} // namespace browser
