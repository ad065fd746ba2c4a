#pragma once

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "browser/album/AlbumWindowLogic.h"
#include "browser/album/PhotoAlbum.h"
#include "platform/imaging/Image.h"
#include "platform/jobs/Job.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QTreeWidget;

namespace platform {
class SettingsStore;
}
namespace platform::imaging {
class ImageView;
}

namespace browser {
class ThumbnailSource;
struct ListedFile;
class ThumbnailView;
} // namespace browser
namespace browser::clipboard {
class cClipFiles;
}

namespace browser::album {

/// Item data of the album window's rows and thumbnails: the id of the entry shown.
inline constexpr int kAlbumEntryRole = Qt::UserRole + 7;

/// What the album window takes from the program instead of reading process-wide state.
struct AlbumWindowServices
{
    QString productName;
    platform::SettingsStore* settings = nullptr;
    std::function<QString()> comments;               ///< gsComments
    std::function<void(const QString&)> setComments; ///< gsComments := text
    std::function<QString()> currentFolder;          ///< gsPath: start of the file dialogs
    std::function<QSize()> browserThumbnailSize;     ///< the main window's thumbnail box
    /// The photos that load, their thumbnails, and the album's number of rows.
    std::function<void(const QStringList&, const QList<QImage>&, int)> tileInBrowser;
    std::function<void(const QStringList&, const QString&)> send; ///< album list and comment
    std::function<void()> print;
    std::function<void()> printerSetup;
};

/// "Photo Album": the album's entries as rows or thumbnails, a preview of one entry, the
/// album comment, and the commands on them. Rows and thumbnails carry their entry's id, so
/// every command acts on the entry itself whichever view it came from.
class frmBrowserImageFileList : public QMainWindow
{
    Q_OBJECT

public:
    frmBrowserImageFileList(PhotoAlbum& album, AlbumWindowServices services, QWidget* parent = nullptr);
    ~frmBrowserImageFileList() override;

    /// The load steps: set-up, rows from the album list, the view choice, the total.
    void Form_Load();
    /// Shows the window and reads an album file into it.
    void OpenImageListFile(const QString& path);
    /// Reads an album file off the window's thread and returns at once; the album read
    /// replaces the one shown only when the read succeeded. A later read or Close ends it.
    void ReadAlbumFile(const QString& path);
    /// True while an album file is being read, the album's files are being looked up, or
    /// rows are still going into the list.
    bool tilingAlbum() const { return m_tile.isRunning(); }
    /// Ends Tile Images while its thumbnails are still being made, with nothing tiled and the
    /// window as it was (Esc, or a listing the main window was asked for since).
    void stopTiling();
    bool readingPreview() const { return m_preview.isRunning(); }
    bool readingAlbum() const { return m_read.isRunning() || m_lookUp.isRunning() || m_rowsFed < m_pendingRows.size(); }

    // Commands.
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuPaste_Click();
    void mnuRemoveSelected_Click();
    void mnuTileImages_Click();
    void mnuClearALL_Click();
    void mnuViewThumbnails_Click();
    void nmuViewFilename_Click();
    void UpdateAlbumFileMenu();

    QTreeWidget* rows() const { return m_rows; }
    ThumbnailView* thumbnails() const { return m_thumbs; }
    QPlainTextEdit* comment() const { return m_comment; }
    QString totalText() const;
    QString previewSizeText() const;
    QAction* action(const QString& name) const;
    /// True while thumbnails are still being made.
    bool fillingThumbnails() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void SetUpAlbumWindow();
    void LoadAlbumSettings();
    void SaveAlbumSettings();
    void FillAlbumRows();
    /// Looks up the rows of the entries from the first given on, which go in after the rows
    /// already in or waiting.
    void lookUpRows(size_t first);
    void showAlbumRows(std::vector<AlbumRow> rows);
    /// Queues looked-up rows of the entries given, skipping entries removed meanwhile.
    void AppendAlbumRows(std::vector<AlbumRow> rows, const std::vector<quint64>& ids);
    /// Stops an album file read and a look-up still running; rows already in stay.
    void StopReading();
    /// setUpFirst: the window is set up again before the album read is shown, and only
    /// when the read succeeded.
    void readAlbumFile(const QString& path, bool setUpFirst);
    /// Entries appended since the read began (their ids from addedSince on) follow its rows.
    void showReadAlbum(const QString& path, AlbumFileRows read, bool setUpFirst, quint64 addedSince);
    void ClearAlbum();
    void ShowAlbumTotal(int total = -1);
    void ShowAlbumPreview(const QString& path);
    void showMissingPreview();
    void previewEntry(const QString& path);
    /// Puts up to most of the waiting rows into the list, for about a frame at most.
    void feedRows(size_t most = SIZE_MAX);
    void stopFeedingRows();
    void FillAlbumThumbnails();
    void startThumbnailRun();
    void stopThumbnails();
    void applyViewChoice();
    void addThumbnail(int index, const QString& path, const ListedFile& file);

    PhotoAlbum& m_album;
    AlbumWindowServices m_services;
    std::unique_ptr<clipboard::cClipFiles> m_clipFiles;
    // Rows and thumbnails of a large album go in a frame's worth per turn of the event loop.
    std::vector<AlbumRow> m_pendingRows; ///< the rows being put into the list, in album order
    std::vector<quint64> m_pendingIds;   ///< the entry of each of them
    size_t m_rowsFed = 0;                ///< how many of them are in
    QTimer* m_rowFeeder = nullptr;
    QStringList m_thumbPaths;        ///< every path the thumbnails are made of, in album order
    std::vector<quint64> m_thumbIds; ///< the entry of each of them
    int m_thumbRunStart = 0;         ///< first path of the thumbnail maker's current run
    int m_thumbNext = 0;             ///< first path not yet handed to the thumbnail maker

    QPlainTextEdit* m_comment = nullptr;
    QTreeWidget* m_rows = nullptr;
    ThumbnailView* m_thumbs = nullptr;
    ThumbnailSource* m_source = nullptr;
    platform::imaging::ImageView* m_lead1 = nullptr;
    QLabel* m_imageSize = nullptr;
    QLabel* m_imageFormat = nullptr;
    QLabel* m_label1 = nullptr;
    QPlainTextEdit* m_tags = nullptr;
    QLabel* m_total = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_viewThumbnails = nullptr;
    QAction* m_viewFilename = nullptr;
    platform::jobs::Job<AlbumFileRows> m_read{this};
    struct TiledPictures
    {
        QStringList paths;
        QList<QImage> pictures;
    };
    platform::jobs::Job<TiledPictures> m_tile{this};
    struct AlbumPreview
    {
        platform::imaging::Image image;
        QString keywords;
    };
    platform::jobs::Job<AlbumPreview> m_preview{
        this}; ///< the photo of the row clicked last, read off the window's thread ///< Tile Images' thumbnails, made
               ///< off the window's thread
    platform::jobs::JobRunner m_lookUp{this}; ///< the rows of the album shown, looked up off the window's thread
};

} // namespace browser::album
