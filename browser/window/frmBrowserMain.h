#pragma once

#include <QMainWindow>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "browser/commands/CommandWindow.h"
#include "browser/panel/FileInformation.h"
#include "browser/panel/PanelReadKey.h"
#include "browser/preferences/PreferenceValues.h"
#include "browser/window/MainSettings.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QToolBar;

namespace platform {
class SettingsStore;
namespace jobs {
template <typename Result> class Job;
class JobRunner;
} // namespace jobs
} // namespace platform

namespace browser {

class DetailView;
class FolderTree;
class InfoPanel;
class ThumbnailSource;
struct ListedFile;
class ThumbnailView;
class ToolDispatch;
struct DetailRow;
class cVSplitter;
namespace commands {
class MainCommands;
}

/// The main program's main window: the folder tree, the thumbnail and detail views and
/// the file information panel, from which every other tool window is opened.
///
/// Its code is split by concern: start-up and shut-down (frmBrowserMain.cpp), the folder
/// listing (frmBrowserMainListing.cpp), the views' clicks and the tool dispatch
/// (frmBrowserMainViews.cpp); the menus' commands live in commands::MainCommands.
class frmBrowserMain : public QMainWindow, public commands::CommandWindow
{
    Q_OBJECT

public:
    explicit frmBrowserMain(QWidget* parent = nullptr);
    ~frmBrowserMain() override;

    /// The settings store the window reads and writes (the application's by default).
    void setSettingsStore(platform::SettingsStore* store) { m_store = store; }
    /// The program folder: where the help file and the programs this one starts are
    /// looked for (the executable's own folder by default).
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    QString programFolder() const override;
    /// The settings store the window and the windows it opens use.
    platform::SettingsStore& settingsStore() override { return store(); }
    /// Fills the dispatch point with the windows of the other parts; Form_Load runs it
    /// once, before the first listing. The program's assembly sets it (browser/app/); a
    /// window without it opens none of those windows.
    using ToolRegistration = std::function<void(ToolDispatch&, frmBrowserMain&)>;
    void setToolRegistration(ToolRegistration registration) { m_registerTools = std::move(registration); }

    /// Runs the load handler's steps in order; the window is shown at its end.
    void Form_Load();
    /// File > Exit: saves the settings and closes the window, which ends the process.
    void mnuMainFIleExit_Click();
    /// Ends the process at once without saving anything: every window goes without its
    /// closing steps (Find Files' "E&xit").
    void endProgram();

    // Search menu.
    /// "Search Photo Metadata": the search dialog; the folder is listed again when it
    /// leaves the search on.
    void mnuSearchSettings_Click() override;
    /// "Show Searched Photos": switches the search filter and lists the folder again.
    void mnuSearchOn_Click();

    // Listing (folder browsing).
    /// Lists the current folder; a listing still running stops first. The call returns at
    /// once; the files are read off the window's thread, the views fill as they come, and
    /// listingEnded() follows when the last one is in.
    void BrowseImages(int mode);
    /// A listing is still handing over its files.
    bool listingRunning() const { return m_listingActive; }
    /// The listing is still reading its folder (its files are not known yet).
    bool folderScanRunning() const;
    /// Called on the job's thread as the detail listing takes a file for its row, before
    /// reading it (checks of a listing that waits on a file); none unless set.
    void setRowReadHook(std::function<void(const QString& path)> hook) { m_rowReadHook = std::move(hook); }
    void RefreshFiles() override;
    void tvExplore_NodeClick(const QString& itemPath, const QString& itemName);
    void tvExplore_DblClick();

    // Views.
    void LEADImgList1_MouseDown(Qt::MouseButton button, int index);
    void lvSelected_MouseDown(Qt::MouseButton button, int row);
    void LEADImgList1_DblClick();
    void lvSelected_DblClick();
    void LEADImgList1_KeyPress(int character);
    void UpdateImageInImageList() override;
    /// The photo album's "Tile Images in Browser": these files become the listing; the
    /// status bar counts the album's rows, missing files included.
    void showTiledAlbum(const QStringList& paths, const QList<QImage>& pictures, int albumTotal);

    // Tools.
    void SetImageTool(int tool) override;
    void ImageTool(int tool) override;

    // Commands that change the window's own state.
    /// File > Open: a file chosen from the current folder, opened with the default tool.
    void mnuMainFileOpen_Click() override;
    /// Edit > Clear History: every entry of the folder history becomes empty.
    void clearFolderHistory() override;
    /// The file at oldPath is now at newPath: the path list and the views' items follow;
    /// in the large-icon style its row shows the new name.
    void fileRenamed(const QString& oldPath, const QString& newPath) override;
    /// What the preferences dialog shows, and taking what it answers.
    preferences::PreferenceValues preferencesNow() const override;
    void applyPreferences(const preferences::PreferenceValues& values) override;
    commands::MainCommands* commands() const { return m_commands; }
    QWidget* dialogParent() override { return this; }
    QProgressBar* progressBar() const override { return m_proTile; }
    void showProgress(bool visible) override;

    /// Full paths of the listed files in view order (`lbFilTiffs`).
    const QStringList& lbFilTiffs() const override { return m_lbFilTiffs; }
    /// The status bar's panels, numbered 1 to 4.
    QString statusPanelText(int panel) const;
    bool thumbnailMode() const override;
    bool searchChecked() const;
    MainWindowOptions currentOptions() const;
    /// The information panel is still reading the file it is to describe.
    bool panelReading() const;
    /// Called on the job's thread as it takes a file for the panel, before reading it
    /// (checks of where and in which order panels are read); none unless set.
    void setPanelReadHook(std::function<void(const QString& path)> hook) { m_panelReadHook = std::move(hook); }
    /// True once the window has closed: the process is ending.
    bool hasClosed() const { return m_closing; }

    ThumbnailView* thumbnailView() const override { return m_thumbs; }
    ThumbnailSource* thumbnailSource() const { return m_source; }
    DetailView* detailView() const override { return m_detail; }
    FolderTree* folderTree() const override { return m_tree; }
    InfoPanel* infoPanel() const { return m_panel; }
    QComboBox* folderHistory() const { return m_cboDirPath; }
    QWidget* tileParent() const { return m_picTileParent; }
    cVSplitter* splitter() const { return m_splitter; }

signals:
    /// A listing was asked for: a tile still being made for the views is the older
    /// request, and gives way.
    void listingRequested();
    /// A listing has ended (not one that a newer listing stopped): the views, the path
    /// list and the status bar hold its outcome.
    void listingEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    /// Esc pressed in the window while a folder scan runs stops the scan.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What the folder scan of a listing found, read off the window's thread.
    struct FolderScan
    {
        QStringList names;      ///< the folder's matching files (filTiffs)
        QStringList paths;      ///< the browse order (thumbnails), or the files that passed the search (details)
        QList<int> groupStarts; ///< first index of each pattern's files in paths (thumbnails)
        int leftOut = 0;        ///< matching files whose names no path can hold
        bool stopped = false;   ///< Esc ended the scan
    };

    // Start-up and shut-down.
    void buildControls();
    void buildMenus();
    void LoadSettings();
    void SaveSettings();
    void InitMainWindow();
    void addToolbarPlaceholders();
    void layoutInsidePanes(int newHeight, int oldHeight);
    platform::SettingsStore& store();

    // Listing.
    /// Starts the thumbnail listing (the folder walk first, with sub-folders); false when
    /// it has nothing to list and has ended already.
    bool browseThumbnails();
    bool startThumbnailMaking();
    void startThumbnailSource(const QStringList& paths);
    /// Starts the detail view's listing: the folder scan, then the rows.
    bool browseDetails();
    /// Reads the current folder off the window's thread: its matching files, then (thumbnails)
    /// the browse order or (details) the files that pass the search; landed gets the outcome
    /// unless a newer listing came first.
    void StartFolderScan(bool thumbnails, std::function<void(FolderScan)> landed);
    /// Takes a landed scan's file list and count; false when Esc stopped the scan before it
    /// found anything: the notice has then been shown and the listing ended.
    bool TakeFolderScan(const FolderScan& scan, const QString& cancelNotice);
    void startDetailRows(const QStringList& paths);
    void addDetailRows(int first, const QList<DetailRow>& rows);
    void stopDetailRows();
    void abandonListing();
    void endListing();
    void keepChoiceOrTakeFirst();
    void onThumbnailEvent(int index, const QString& path, const ListedFile& file);
    void onThumbnailAhead(int sourceIndex, const ListedFile& file);
    void preferPendingCells(int firstOffset, int lastOffset);
    void holdListing();
    void browseLaterPatternsAfterCancel(int index);
    void AddThumbnailItem(const QString& path, const QImage& thumbnail, const QByteArray& encoded);
    void AddIconItem(const QString& path);
    void recordFolderHistory(const QString& path);
    /// A folder asked for in the folder box: listed, or said not to exist.
    void cboDirPath_FolderRequested(const QString& folder);
    bool escapeTest();
    void notice(const QString& text);
    void setProgress(int value);
    void setProgressSoon(int value);

    // Views.
    void makeCurrent(const QString& path);
    void paintPanelFor(const QString& path);
    void openCurrentFile(bool fromThumbnails);
    /// Makes the file's cell again on a job and puts it in place when it is in.
    void remakeCell(const QString& path);
    void switchView(int listStyle);

    platform::SettingsStore* m_store = nullptr;
    QString m_programFolder;
    commands::MainCommands* m_commands = nullptr;
    ToolRegistration m_registerTools;
    MainWindowOptions m_loadedOptions;
    PanelMemory m_panelMemory;
    QStringList m_lbFilTiffs;
    QStringList m_filTiffs;
    int m_listingLeftOut = 0; ///< files the listing could not name (shown in panel 3)

    QToolBar* m_toolbar = nullptr;
    QComboBox* m_cboDirPath = nullptr;
    QProgressBar* m_proTile = nullptr;
    QAction* m_proTileAction = nullptr;
    QLabel* m_panels[4] = {};
    QWidget* m_picTreeView = nullptr;
    FolderTree* m_tree = nullptr;
    QFrame* m_fraSplitter = nullptr;
    QWidget* m_picTileParent = nullptr;
    InfoPanel* m_panel = nullptr;
    ThumbnailView* m_thumbs = nullptr;
    DetailView* m_detail = nullptr;
    cVSplitter* m_splitter = nullptr;
    ThumbnailSource* m_source = nullptr;
    std::unique_ptr<platform::jobs::Job<FolderScan>> m_scan;
    /// Set by an Esc while the running scan reads: the scan ends where it is.
    std::shared_ptr<std::atomic<bool>> m_scanStop;
    std::unique_ptr<platform::jobs::JobRunner> m_detailRows;
    std::function<void(const QString& path)> m_rowReadHook;
    std::unique_ptr<platform::jobs::Job<PanelRead>> m_panelRead; ///< the file described on the panel
    std::function<void(const QString& path)> m_panelReadHook;
    /// The file the panel's last read was started for, as it stood then, and the panel's
    /// shown count once that read's result went up (-1 before it has).
    PanelReadKey m_panelReadKey;
    int m_panelShownByRead = -1;
    /// Cells made again (UpdateImageInImageList); the files asked for and not yet in.
    std::unique_ptr<platform::jobs::Job<QList<std::pair<QString, ListedFile>>>> m_cellRemake;
    QStringList m_cellsToRemake;

    QAction* m_mnuThumbnails = nullptr;
    QAction* m_mnuListStyles[4] = {};
    QAction* m_mnuSearchOn = nullptr;
    QAction* m_mnuShowAll = nullptr;
    QAction* m_mnuExit = nullptr;

    // State of a running thumbnail listing.
    bool m_closing = false;
    bool m_listingActive = false;
    bool m_restarting = false;
    int m_listingMode = 1;
    QList<int> m_thumbIndexMap;    ///< source index -> index in the browse order
    QList<int> m_thumbGroupStarts; ///< first index of each pattern's files
    QStringList m_thumbOrder;
    int m_lastThumbIndex = -1;
    int m_progressSoon = -1; ///< the progress value to show at the end of this turn; -1: none
};

} // namespace browser
