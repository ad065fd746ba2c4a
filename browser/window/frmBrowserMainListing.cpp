// The folder listing of the main window: the tree's pick, BrowseImages in both modes
// and the thumbnail events.
#include "browser/window/frmBrowserMain.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QTimer>

#include "browser/commands/MenuRules.h"
#include "browser/commands/ViewItems.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/listing/FolderListing.h"
#include "browser/listing/ImagingBridge.h"
#include "browser/listing/MetadataBridge.h"
#include "browser/panel/InfoPanel.h"
#include "browser/views/BrowserPictures.h"
#include "browser/views/DetailView.h"
#include "browser/views/FolderTree.h"
#include "browser/views/ThumbnailView.h"
#include "files/FileTypes.h"
#include "files/PathHelpers.h"
#include "platform/jobs/Job.h"
#include "platform/shell/KeyState.h"
#include "platform/ui/MessageBoxes.h"

namespace browser {

using namespace files;

namespace {

constexpr int kScanFilesPerQuestion = 32; // photos the searched scan reads between two Esc questions

} // namespace

// What each listing showed, for the end-to-end checks (off unless QT_LOGGING_RULES asks).
Q_LOGGING_CATEGORY(lcListing, "lumora.browser.listing", QtWarningMsg)

void frmBrowserMain::tvExplore_NodeClick(const QString& itemPath, const QString& itemName)
{
    BrowserGlobals& g = globals();
    PanelContent folderPicture = PaintInfoPanelBackground(itemName);
    folderPicture.typeIcon = 16;
    m_panel->show(folderPicture);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    bool isFile = false;
    g.gsPath = GsPathFromTreeItem(itemPath, m_mnuShowAll->isChecked(), &isFile);
    recordFolderHistory(g.gsPath);
    if (isFile) {
        m_panels[3]->setText(QStringLiteral("File: ") + itemPath);
        g.gsCurrentFile = itemPath;
        paintPanelFor(g.gsCurrentFile);
    } else {
        m_panels[3]->setText(itemPath);
        BrowseImages(thumbnailMode() ? 1 : 0);
    }
    if (!m_listingActive)
        showProgress(false);
    QApplication::restoreOverrideCursor();
}

void frmBrowserMain::tvExplore_DblClick()
{
    BrowserGlobals& g = globals();
    if (!m_mnuShowAll->isChecked() || g.gsPath.size() < 4 || g.gsPath.at(g.gsPath.size() - 4) != QLatin1Char('.'))
        return;
    g.gsCurrentFile = g.gsPath;
    ImageTool(g.gsImageTool.toInt());
}

void frmBrowserMain::recordFolderHistory(const QString& path)
{
    m_cboDirPath->setEditText(path);
    QStringList entries;
    for (int i = 0; i < m_cboDirPath->count(); ++i)
        entries << m_cboDirPath->itemText(i);
    const int at = commands::HistoryInsertIndex(entries, path, m_cboDirPath->currentIndex());
    if (at < 0)
        return;
    m_cboDirPath->insertItem(at, path);
    m_cboDirPath->setEditText(path);
}

void frmBrowserMain::RefreshFiles()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BrowseImages(thumbnailMode() ? 1 : 0);
    QApplication::restoreOverrideCursor();
}

// A notice with an OK button, titled with the program title; the Esc that may close it
// is not taken as a new cancel.
void frmBrowserMain::notice(const QString& text)
{
    platform::messageBoxes().inform(this, globals().gsProductName, text);
    platform::keyState().forgetEscape();
}

bool frmBrowserMain::escapeTest()
{
    return platform::keyState().escapePressed();
}

void frmBrowserMain::setProgress(int value)
{
    // A value beyond the bar's range leaves it where it is.
    if (value >= m_proTile->minimum() && value <= m_proTile->maximum())
        m_proTile->setValue(value);
}

// The bar repaints at once on each change it can show: a listing handing over many cells
// in one turn moves it once, at the end of the turn.
void frmBrowserMain::setProgressSoon(int value)
{
    const bool posted = m_progressSoon >= 0;
    m_progressSoon = value;
    if (posted)
        return;
    QTimer::singleShot(0, this, [this] {
        // Without the bar's own repaint at once: it is drawn with the window's next paint.
        m_proTile->setUpdatesEnabled(false);
        if (m_progressSoon >= 0)
            setProgress(m_progressSoon);
        m_proTile->setUpdatesEnabled(true);
        m_progressSoon = -1;
    });
}

void frmBrowserMain::BrowseImages(int mode)
{
    BrowserGlobals& g = globals();
    if (m_closing)
        return;
    // The last listing asked for wins: the running one stops here, and whatever it had
    // not handed over yet never reaches the views.
    abandonListing();
    emit listingRequested();

    m_lbFilTiffs.clear();
    m_filTiffs.clear();
    m_listingLeftOut = 0;
    g.gBrowseCancelled = false;
    platform::keyState().forgetEscape();
    const bool searchOn = m_mnuSearchOn->isChecked();
    m_panels[0]->setText(SearchPanelText(searchOn));
    m_panels[2]->clear(); // the count comes with the folder scan
    m_panels[3]->setText(g.gsPath);

    m_listingMode = mode;
    // The folder is read off the window's thread, then the thumbnails or rows arrive while
    // the window goes on answering; the listing ends in endListing once the last one is in.
    if (mode == 1 ? browseThumbnails() : browseDetails())
        return;
    endListing();
}

void frmBrowserMain::StartFolderScan(bool thumbnails, std::function<void(FolderScan)> landed)
{
    const BrowserGlobals& g = globals();
    m_listingActive = true;
    m_scanStop = std::make_shared<std::atomic<bool>>(false);
    auto stop = m_scanStop;
    const QString folder = g.gsPath;
    const QString patterns = g.gsImageFilePattern;
    const bool subFolders = m_loadedOptions.includeSubDirectories;
    const bool searchOn = m_mnuSearchOn->isChecked();
    std::function<bool(const QString&)> matches = !thumbnails && searchOn ? SearchPathFilterNow() : nullptr;
    m_scan->start(
        [this, stop, thumbnails, folder, patterns, subFolders, searchOn,
         matches](const platform::jobs::JobControl& control) {
            FolderScan scan;
            const std::function<bool()> stopped = [&control, &stop] { return control.cancelled() || stop->load(); };
            scan.names = ListFilesByPattern(folder, patterns, &scan.leftOut, stopped);
            if (stopped()) {
                // Half a folder is no listing: nothing of it is shown.
                scan.names.clear();
                scan.stopped = true;
                return scan;
            }
            if (thumbnails) {
                // A tree of sub-folders can take long to walk too (a slow disk, a network mount).
                scan.paths
                    = ThumbnailBrowseOrder(folder, patterns, subFolders, &scan.groupStarts, &scan.leftOut, stopped);
                scan.stopped = stopped();
                if (scan.stopped) {
                    scan.paths.clear();
                    scan.groupStarts.clear();
                }
                return scan;
            }
            // With the search on, each photo is read: Esc is asked as the scan goes too.
            int files = 0;
            ListingHooks hooks;
            hooks.escapePressed = [&] {
                if (searchOn && ++files % kScanFilesPerQuestion == 0)
                    control.deliver([this, stop] {
                        if (!stop->load() && escapeTest())
                            stop->store(true);
                    });
                return stopped();
            };
            hooks.searchOn = [searchOn] { return searchOn; };
            hooks.matchesSearch = matches;
            scan.stopped = !FillFolderList(scan.paths, scan.names, folder, hooks);
            return scan;
        },
        [stop, landed = std::move(landed)](FolderScan scan) {
            // An Esc noticed after the scan's last file still ends it: the scan stopped there.
            scan.stopped = scan.stopped || stop->load();
            landed(std::move(scan));
        });
}

bool frmBrowserMain::folderScanRunning() const
{
    return m_scan->isRunning();
}

bool frmBrowserMain::TakeFolderScan(const FolderScan& scan, const QString& cancelNotice)
{
    m_filTiffs = scan.names;
    m_listingLeftOut = scan.leftOut;
    m_panels[2]->setText(CountPanelStartText(m_mnuSearchOn->isChecked(), int(m_filTiffs.size())));
    if (!scan.stopped || !scan.paths.isEmpty())
        return true;
    // Stopped before anything was found: the listing ends with nothing of the folder listed.
    globals().gBrowseCancelled = true;
    const auto scanned = m_scanStop;
    notice(cancelNotice);
    // The notice waits for the user, who may have asked for another folder meanwhile: that
    // listing is not this one's to end.
    if (m_scanStop == scanned && m_listingActive && !m_closing)
        endListing();
    return false;
}

bool frmBrowserMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && m_scan->isRunning()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this)
            m_scanStop->store(true);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmBrowserMain::abandonListing()
{
    if (!m_listingActive)
        return;
    m_listingActive = false;
    stopDetailRows();
    m_restarting = true;
    m_source->cancel();
    m_restarting = false;
    m_thumbs->dropPending();
}

void frmBrowserMain::endListing()
{
    m_listingActive = false;
    if (m_listingMode == 1) {
        m_thumbs->dropPending();
        m_lbFilTiffs = m_thumbs->paths();
        showProgress(false);
        m_thumbs->showFirstItem();
    } else {
        // The path list follows the rows as the view orders them.
        m_detail->endRows();
        m_lbFilTiffs = m_detail->paths();
        showProgress(false);
    }
    const int mode = m_listingMode;
    const bool searchOn = m_mnuSearchOn->isChecked();
    m_panels[2]->setText(CountPanelEndText(searchOn, int(m_lbFilTiffs.size()), int(m_filTiffs.size()))
                         + LeftOutText(m_listingLeftOut));
    if (lcListing().isDebugEnabled()) {
        // Where each item stands on the screen, so that a check can click it.
        for (int i = 0; i < m_lbFilTiffs.size(); ++i) {
            const QPoint centre = mode == 1
                ? m_thumbs->viewport()->mapToGlobal(m_thumbs->visualItemRect(m_thumbs->item(i)).center())
                : m_detail->rowCentreOnScreen(i);
            qCDebug(lcListing).noquote() << "place:" << centre.x() << centre.y() << m_lbFilTiffs[i];
        }
    }
    qCDebug(lcListing).noquote() << "listing ended:" << m_panels[2]->text();
    for (const QString& path : std::as_const(m_lbFilTiffs))
        qCDebug(lcListing).noquote() << "item:" << path;
    if (!m_lbFilTiffs.isEmpty())
        keepChoiceOrTakeFirst();
    emit listingEnded();
}

// The user may have chosen during the listing (a click, a key, Select All): that choice
// stays, the highlighted file current. Only a listing nobody chose in selects its first file.
void frmBrowserMain::keepChoiceOrTakeFirst()
{
    BrowserGlobals& g = globals();
    const QStringList chosen = commands::SelectedPaths(commands::ViewItems(*this));
    if (chosen.isEmpty()) {
        if (m_listingMode == 1)
            m_thumbs->selectOnly(0);
        else
            m_detail->selectOnly(0);
        paintPanelFor(m_lbFilTiffs.first());
        g.gsCurrentFile = m_lbFilTiffs.first();
    } else if (!chosen.contains(g.gsCurrentFile)) {
        makeCurrent(chosen.first());
    }
    // The rows may have been sorted since the click.
    g.gCurrentItemIndex = int(m_lbFilTiffs.indexOf(g.gsCurrentFile));
}

bool frmBrowserMain::browseThumbnails()
{
    BrowserGlobals& g = globals();
    m_progressSoon = -1;
    m_proTile->setRange(0, 1);
    m_proTile->setValue(0);
    showProgress(true);
    g.gThumbnailCount = 0;
    g.gBrowsedCount = 0;
    m_thumbs->clear();
    m_thumbs->setCellSize(g.gThumbnailWidth, g.gThumbnailHeight);
    m_thumbOrder.clear();
    m_thumbIndexMap.clear();
    m_lastThumbIndex = -1;
    StartFolderScan(true, [this](FolderScan scan) {
        if (scan.stopped) { // no thumbnail was made yet: nothing is listed
            scan.names.clear();
            scan.paths.clear();
        }
        if (!TakeFolderScan(scan, QStringLiteral("Browsing Directory Canceled.")))
            return;
        m_proTile->setRange(0, m_filTiffs.size() < 2 ? 1 : int(m_filTiffs.size()) - 1);
        m_thumbOrder = std::move(scan.paths);
        m_thumbGroupStarts = std::move(scan.groupStarts);
        if (!startThumbnailMaking())
            endListing();
    });
    return true;
}

bool frmBrowserMain::startThumbnailMaking()
{
    for (int i = 0; i < m_thumbOrder.size(); ++i)
        m_thumbIndexMap.append(i);
    if (m_thumbOrder.isEmpty())
        return false;
    m_listingActive = true;
    // Every file has its cell from the start, so that the user can scroll ahead of the
    // listing; the cells come into view get made first. A search keeps only what it
    // matches: its cells come as they are found.
    if (!m_mnuSearchOn->isChecked())
        m_thumbs->addPendingCells(m_thumbOrder);
    startThumbnailSource(m_thumbOrder);
    return true;
}

// The pending cells stand for the browse order's files after the last one handled, in
// order (the order is listed whole from one start: no cancel has cut it).
void frmBrowserMain::preferPendingCells(int firstOffset, int lastOffset)
{
    if (!m_listingActive || m_thumbs->pendingCount() == 0)
        return;
    m_source->prefer(m_lastThumbIndex + 1 + firstOffset, m_lastThumbIndex + 1 + lastOffset);
}

void frmBrowserMain::onThumbnailAhead(int sourceIndex, const ListedFile& file)
{
    if (!m_listingActive || !file.loaded || m_thumbs->pendingCount() == 0)
        return;
    m_thumbs->showAhead(m_thumbIndexMap.value(sourceIndex, -1) - (m_lastThumbIndex + 1), file.image, file.encoded);
}

void frmBrowserMain::startThumbnailSource(const QStringList& paths)
{
    const BrowserGlobals& g = globals();
    const bool searchOn = m_mnuSearchOn->isChecked();
    m_source->start(paths, QSize(g.gThumbnailWidth, g.gThumbnailHeight), searchOn,
                    searchOn ? SearchFilterNow() : ThumbnailSource::Wanted());
}

void frmBrowserMain::onThumbnailEvent(int sourceIndex, const QString& path, const ListedFile& file)
{
    BrowserGlobals& g = globals();
    if (m_closing)
        return;
    const int index = m_thumbIndexMap.value(sourceIndex, -1);
    const bool justCancelled = !g.gBrowseCancelled && escapeTest();
    if (justCancelled) {
        g.gBrowseCancelled = true;
        // The notice box runs its own event loop: the thumbnails made ahead must not be
        // handed over inside it, or the listing would go on behind the box.
        holdListing();
        notice(QStringLiteral("Browsing Directory Canceled."));
    }
    if (m_closing)
        return;

    const bool searchOn = m_mnuSearchOn->isChecked();
    // The keyword text came with the thumbnail when the search was on at the start; a
    // search turned on since reads it from the file.
    const auto passesSearch = [&file](const QString& p) {
        return file.factsRead ? ReadImagePassesSearch(file.keywordText, file.readable) : PassesSearch(p);
    };
    switch (DecideThumbnailEvent(path, file.loaded, searchOn, passesSearch)) {
    case ThumbnailEventAction::Skip:
        m_thumbs->dropFirstPending();
        break;
    case ThumbnailEventAction::SkipCounted:
        m_thumbs->dropFirstPending();
        ++g.gBrowsedCount;
        setProgressSoon(g.gBrowsedCount);
        break;
    case ThumbnailEventAction::AddIcon:
        AddIconItem(path);
        ++g.gThumbnailCount;
        ++g.gBrowsedCount;
        break;
    case ThumbnailEventAction::AddThumbnail:
        AddThumbnailItem(path, file.image, file.encoded);
        setProgressSoon(g.gBrowsedCount);
        ++g.gBrowsedCount;
        ++g.gThumbnailCount;
        break;
    }
    m_lastThumbIndex = index;
    if (justCancelled)
        browseLaterPatternsAfterCancel(index);
}

// Stops the thumbnail maker without ending the listing: the file in hand is still handled.
void frmBrowserMain::holdListing()
{
    m_restarting = true;
    m_source->cancel();
    m_restarting = false;
}

// Every later pattern's browse is told to stop at its first file, which is still
// handled: only those files remain.
void frmBrowserMain::browseLaterPatternsAfterCancel(int index)
{
    // Only the files handled so far stay, and the first file of each later pattern.
    m_thumbs->dropPending();
    QStringList tail;
    m_thumbIndexMap.clear();
    for (int start : m_thumbGroupStarts) {
        if (start > index) {
            tail.append(m_thumbOrder.at(start));
            m_thumbIndexMap.append(start);
        }
    }
    if (m_closing)
        return;
    if (tail.isEmpty()) {
        endListing();
        return;
    }
    m_restarting = true;
    startThumbnailSource(tail);
    m_restarting = false;
}

void frmBrowserMain::AddThumbnailItem(const QString& path, const QImage& thumbnail, const QByteArray& encoded)
{
    qCDebug(lcListing).noquote() << "listed:" << path;
    m_thumbs->placeListed(globals().gThumbnailCount, thumbnail, FileNameOfPath(path), path, encoded);
    m_thumbs->followLastItem();
}

void frmBrowserMain::AddIconItem(const QString& path)
{
    qCDebug(lcListing).noquote() << "listed:" << path;
    const QImage picture = BrowserPicture(IsImageListFile(path) ? 13 : 20).toImage();
    m_thumbs->placeListed(globals().gThumbnailCount, picture, FileNameOfPath(path), path);
    m_thumbs->followLastItem();
}

} // namespace browser
