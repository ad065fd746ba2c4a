// The album window's commands: reading and writing album files, paste, removal, the
// views and their thumbnails, the preview.
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "browser/album/AlbumWindowLogic.h"
#include "browser/album/frmBrowserImageFileList.h"
#include "browser/clipboard/cClipFiles.h"
#include "browser/listing/ImagingBridge.h"
#include "browser/views/ThumbnailView.h"
#include "files/FileTypes.h"
#include "files/PathHelpers.h"
#include "metadata/keywords/KeywordText.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "platform/imaging/ImageView.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

// Each album file read into the window, for the end-to-end checks (off unless
// QT_LOGGING_RULES asks).
Q_LOGGING_CATEGORY(lcAlbum, "lumora.browser.album", QtWarningMsg)

namespace browser::album {

namespace {

constexpr int kEntryRole = kAlbumEntryRole;
const QString kFilter = QStringLiteral("Photo Album (*.ifl)");

quint64 entryOf(const QTreeWidgetItem* item)
{
    return item->data(0, kEntryRole).toULongLong();
}

} // namespace

void frmBrowserImageFileList::ClearAlbum()
{
    m_lookUp.cancel();
    stopThumbnails();
    stopFeedingRows();
    m_rows->clear();
    m_comment->clear();
    if (m_services.setComments)
        m_services.setComments(QString());
    m_lead1->hide();
    m_imageSize->hide();
    m_imageFormat->hide();
    m_album.clear();
    m_thumbs->clear();
}

void frmBrowserImageFileList::ShowAlbumTotal(int total)
{
    // The album's own count: a large album's rows may still be going into the list.
    m_total->setText(QString::number(total < 0 ? m_album.size() : total));
}

void frmBrowserImageFileList::previewEntry(const QString& path)
{
    if (files::FileExists(path))
        ShowAlbumPreview(path);
    else
        showMissingPreview();
}

void frmBrowserImageFileList::showMissingPreview()
{
    m_lead1->hide();
    m_imageSize->setText(QStringLiteral("File Not Found!"));
    m_imageSize->show();
    m_imageFormat->hide();
}

void frmBrowserImageFileList::ShowAlbumPreview(const QString& path)
{
    m_lead1->hide();
    m_imageSize->hide();
    m_imageFormat->hide();
    if (!files::FileExists(path)) {
        m_preview.cancel();
        return;
    }
    // A camera photo takes a good part of a second to decode: the row clicked last is the
    // one shown, and clicks meanwhile are taken at once.
    const bool taggable = files::IsTaggableImage(path);
    m_preview.start(
        [path, taggable](const platform::jobs::JobControl&) {
            AlbumPreview preview;
            preview.image.load(path);
            if (taggable) {
                QString keywords = metadata::ReadKeywordText(path);
                preview.keywords = metadata::NormalizeKeywordText(keywords);
            }
            return preview;
        },
        [this, taggable](AlbumPreview preview) {
            const platform::imaging::Image& image = preview.image;
            m_lead1->show();
            m_lead1->setImage(image);
            m_imageSize->setText(ImageSizeText(image.width(), image.height(), image.bitsPerPixel()));
            m_imageFormat->setText(QStringLiteral("Format: ") + files::FileFormatName(image.formatCode()));
            m_imageSize->show();
            m_imageFormat->show();
            m_tags->clear();
            m_label1->setVisible(taggable);
            m_tags->setVisible(taggable);
            if (taggable)
                m_tags->setPlainText(preview.keywords);
        });
}

void frmBrowserImageFileList::applyViewChoice()
{
    const bool byName = m_viewFilename->isChecked();
    m_rows->setVisible(byName);
    m_thumbs->setVisible(!byName);
    if (!byName)
        FillAlbumThumbnails();
}

void frmBrowserImageFileList::mnuViewThumbnails_Click()
{
    m_viewThumbnails->setChecked(true);
    m_viewFilename->setChecked(false);
    applyViewChoice();
}

void frmBrowserImageFileList::nmuViewFilename_Click()
{
    m_viewFilename->setChecked(true);
    m_viewThumbnails->setChecked(false);
    applyViewChoice();
}

void frmBrowserImageFileList::UpdateAlbumFileMenu()
{
    const FileMenuState state = MenuState(m_rows->topLevelItemCount(), m_clipFiles && m_clipFiles->GetClipboardFiles());
    action(QStringLiteral("mnuPaste"))->setEnabled(state.paste);
    for (const char* name : {"mnuPrint", "mnuSend", "mnuTileImages", "mnuClearALL", "mnuSave", "mnuRemoveSelected"})
        action(QLatin1String(name))->setEnabled(state.needsRows);
}

void frmBrowserImageFileList::mnuPaste_Click()
{
    if (m_clipFiles->GetClipboardFiles())
        PasteFiles(m_album, *m_clipFiles);
    else
        m_clipFiles->Clear();
    FillAlbumRows();
    const QStringList listed = m_album.listedPaths();
    ShowAlbumTotal(static_cast<int>(listed.size()));
    if (!listed.isEmpty())
        previewEntry(listed.first());
    applyViewChoice();
}

void frmBrowserImageFileList::mnuRemoveSelected_Click()
{
    QSet<quint64> chosen;
    for (const QTreeWidgetItem* item : m_rows->selectedItems())
        chosen.insert(entryOf(item));
    for (const QListWidgetItem* item : m_thumbs->selectedItems())
        chosen.insert(item->data(kEntryRole).toULongLong());
    m_album.remove(chosen);
    // Rows of a large album still waiting to go in may be chosen through their thumbnails.
    for (size_t i = m_rowsFed; i < m_pendingIds.size(); ++i) {
        if (chosen.contains(m_pendingIds[i]))
            m_pendingIds[i] = 0;
    }
    for (int i = m_rows->topLevelItemCount() - 1; i >= 0; --i) {
        if (chosen.contains(entryOf(m_rows->topLevelItem(i))))
            delete m_rows->takeTopLevelItem(i);
    }
    for (int i = m_thumbs->count() - 1; i >= 0; --i) {
        if (chosen.contains(m_thumbs->item(i)->data(kEntryRole).toULongLong()))
            delete m_thumbs->takeItem(i);
    }
    ShowAlbumTotal();
}

void frmBrowserImageFileList::mnuClearALL_Click()
{
    ClearAlbum();
    ShowAlbumTotal();
}

void frmBrowserImageFileList::mnuTileImages_Click()
{
    if (m_tile.isRunning())
        return;
    const QSize box = m_services.browserThumbnailSize ? m_services.browserThumbnailSize() : QSize(100, 100);
    QStringList entries;
    for (const AlbumEntry& entry : m_album.entries())
        entries.append(entry.path);
    // An album of thousands of photos takes a while to make thumbnails of: the window goes on
    // answering meanwhile, and Esc or Close ends the command with nothing tiled.
    setCursor(Qt::BusyCursor);
    m_tile.start(
        [entries, box](const platform::jobs::JobControl& control) {
            TiledPictures tiled;
            for (const QString& path : entries) {
                if (control.cancelled())
                    break;
                const QImage picture = files::FileExists(path) ? MakeThumbnailImage(path, box) : QImage();
                if (picture.isNull())
                    continue;
                tiled.paths.append(path);
                tiled.pictures.append(picture);
            }
            return tiled;
        },
        [this, total = m_album.size()](TiledPictures tiled) {
            unsetCursor();
            m_lead1->hide();
            if (m_services.tileInBrowser)
                m_services.tileInBrowser(tiled.paths, tiled.pictures, total);
            close();
        });
}

void frmBrowserImageFileList::ReadAlbumFile(const QString& path)
{
    readAlbumFile(path, false);
}

void frmBrowserImageFileList::readAlbumFile(const QString& path, bool setUpFirst)
{
    if (path.isEmpty()) {
        if (setUpFirst)
            SetUpAlbumWindow();
        ShowAlbumTotal();
        applyViewChoice();
        return;
    }
    // Read first, into an album of its own: a file that is no album must not cost the user
    // the album shown, and a large one must not freeze the window while it is read.
    setCursor(Qt::BusyCursor);
    m_read.start(
        [path](const platform::jobs::JobControl& control) {
            return ReadAlbumRows(path, [&control] { return control.cancelled(); });
        },
        [this, path, setUpFirst, since = m_album.nextId()](AlbumFileRows read) {
            unsetCursor();
            showReadAlbum(path, std::move(read), setUpFirst, since);
        });
}

void frmBrowserImageFileList::showReadAlbum(const QString& path, AlbumFileRows read, bool setUpFirst,
                                            quint64 addedSince)
{
    const QString notice = album::AlbumReadNotice(path, read.read);
    if (!read.read.failure.isEmpty()) {
        platform::messageBoxes().inform(this, m_services.productName, notice);
        return;
    }
    if (setUpFirst)
        SetUpAlbumWindow();
    // The files added while the file was read ("Add File(s) to Photo Album") were asked for
    // after it: they follow its rows.
    const std::vector<AlbumEntry> added = m_album.entriesSince(addedSince);
    ClearAlbum();
    LoadAlbumRows(m_album, read.rows);
    const size_t readEntries = m_album.entries().size();
    for (const AlbumEntry& entry : added)
        m_album.append(entry.path, entry.listed);
    showAlbumRows(std::move(read.rows));
    if (!added.empty())
        lookUpRows(readEntries);
    m_comment->setPlainText(read.read.album.comment);
    if (!notice.isEmpty())
        platform::messageBoxes().inform(this, m_services.productName, notice);
    ShowAlbumTotal();
    applyViewChoice();
    qCDebug(lcAlbum).noquote() << "album read:" << m_album.size() << "rows from" << path;
}

void frmBrowserImageFileList::OpenImageListFile(const QString& path)
{
    if (!isVisible())
        Form_Load();
    show();
    raise();
    // The set-up empties thumbnails, preview and comment: it waits for a read that
    // succeeds, so that a file that is no album leaves the album shown as it was.
    readAlbumFile(path, true);
}

void frmBrowserImageFileList::mnuOpen_Click()
{
    const QString folder = m_services.currentFolder ? m_services.currentFolder() : QString();
    const QString chosen
        = platform::fileDialogs().openFileName(this, QStringLiteral("Open Photo Album"), folder, kFilter);
    if (chosen.isEmpty())
        return;
    ReadAlbumFile(chosen);
    ShowAlbumTotal();
}

void frmBrowserImageFileList::mnuSave_Click()
{
    const QString folder = m_services.currentFolder ? m_services.currentFolder() : QString();
    const QString chosen
        = platform::fileDialogs().saveFileName(this, QStringLiteral("Save Photo Album"), folder, kFilter);
    QString error;
    if (!chosen.isEmpty() && !album::WriteAlbumFile(chosen, AlbumTextOf(m_album, m_comment->toPlainText()), &error)
        && !error.isEmpty())
        platform::messageBoxes().inform(this, m_services.productName, error);
}

} // namespace browser::album
