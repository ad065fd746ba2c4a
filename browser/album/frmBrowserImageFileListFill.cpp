// The album's rows and thumbnails going into the window. A large album (100,000 entries)
// would hold the window for a long moment if every row or every file went in at once, so
// the rows go in a frame's worth per turn of the event loop and the thumbnail maker gets
// the files in runs; both keep album order.
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>

#include "browser/album/frmBrowserImageFileList.h"
#include "browser/listing/ImagingBridge.h"
#include "browser/views/ThumbnailView.h"
#include "files/PathHelpers.h"
#include "platform/imaging/ImageView.h"
#include "platform/jobs/Job.h"

namespace browser::album {

namespace {

constexpr qint64 kRowTurnMs = 15;   // the rows one turn puts in take about this long
constexpr int kRowsPerCheck = 256;  // rows made between two looks at the clock
constexpr int kThumbnailRun = 4096; // files handed to the thumbnail maker at a time

} // namespace

// Each row needs a look at its file (a slow disk, a network path, a large album): the
// look-ups run on a job and the rows go in as their batches come, in album order.
void frmBrowserImageFileList::FillAlbumRows()
{
    stopFeedingRows();
    m_rows->clear();
    if (!m_album.isEmpty())
        previewEntry(m_album.entries().front().path);
    lookUpRows(0);
}

void frmBrowserImageFileList::lookUpRows(size_t first)
{
    QStringList paths;
    auto ids = std::make_shared<std::vector<quint64>>();
    for (size_t i = first; i < m_album.entries().size(); ++i) {
        paths.append(m_album.entries()[i].path);
        ids->push_back(m_album.entries()[i].id);
    }
    m_lookUp.start(
        [this, paths, ids](const platform::jobs::JobControl& control) {
            size_t first = 0;
            LookUpRows(
                paths, [&control] { return control.cancelled(); },
                [&](std::vector<AlbumRow> rows) {
                    const size_t end = first + rows.size();
                    control.deliver([this, rows = std::move(rows), ids, first, end]() mutable {
                        AppendAlbumRows(std::move(rows),
                                        std::vector<quint64>(ids->begin() + first, ids->begin() + end));
                    });
                    first = end;
                });
        },
        nullptr);
}

void frmBrowserImageFileList::AppendAlbumRows(std::vector<AlbumRow> rows, const std::vector<quint64>& ids)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!m_album.find(ids[i])) // removed while its file was looked up
            continue;
        m_pendingRows.push_back(std::move(rows[i]));
        m_pendingIds.push_back(ids[i]);
    }
    if (!m_rowFeeder->isActive())
        feedRows(kRowsPerCheck);
}

void frmBrowserImageFileList::StopReading()
{
    if (m_read.isRunning()) {
        m_read.cancel();
        unsetCursor();
    }
    m_lookUp.cancel();
}

// A screenful of rows goes in before this returns, so a small album stands at once; the
// rest follow in later turns, since the caller's own turn has work of its own.
void frmBrowserImageFileList::showAlbumRows(std::vector<AlbumRow> rows)
{
    stopFeedingRows();
    m_rows->clear();
    const size_t count = std::min(rows.size(), m_album.entries().size());
    rows.resize(count);
    m_pendingRows = std::move(rows);
    m_pendingIds.clear();
    m_pendingIds.reserve(count);
    for (size_t i = 0; i < count; ++i)
        m_pendingIds.push_back(m_album.entries()[i].id);
    if (!m_album.isEmpty())
        previewEntry(m_album.entries().front().path);
    feedRows(kRowsPerCheck);
}

void frmBrowserImageFileList::feedRows(size_t most)
{
    QElapsedTimer turn;
    turn.start();
    const size_t stop = m_rowsFed + std::min(most, m_pendingRows.size() - m_rowsFed);
    while (m_rowsFed < stop && turn.elapsed() < kRowTurnMs) {
        const size_t end = std::min(stop, m_rowsFed + kRowsPerCheck);
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(end - m_rowsFed));
        for (; m_rowsFed < end; ++m_rowsFed) {
            if (m_pendingIds[m_rowsFed] == 0) // removed before its row went in
                continue;
            // Taken out, so that the texts' memory goes a turn at a time too.
            AlbumRow row = std::exchange(m_pendingRows[m_rowsFed], {});
            auto* item = new QTreeWidgetItem({row.path, row.sizeText, row.modifiedText});
            item->setData(0, kAlbumEntryRole, m_pendingIds[m_rowsFed]);
            items.append(item);
        }
        m_rows->addTopLevelItems(items);
    }
    if (m_rowsFed < m_pendingRows.size())
        m_rowFeeder->start();
    else
        stopFeedingRows();
}

void frmBrowserImageFileList::stopFeedingRows()
{
    m_rowFeeder->stop();
    m_pendingRows.clear();
    m_pendingIds.clear();
    m_rowsFed = 0;
}

void frmBrowserImageFileList::FillAlbumThumbnails()
{
    stopThumbnails();
    m_lead1->hide();
    m_thumbs->clear();
    for (const AlbumEntry& entry : m_album.entries()) {
        m_thumbPaths.append(entry.path);
        m_thumbIds.push_back(entry.id);
    }
    m_thumbNext = 0;
    // Made on worker threads and handed over in album order, so a large album stays usable
    // while its thumbnails fill in; a missing file gives no thumbnail there, without a look
    // at the disk from the window's thread.
    if (!m_thumbPaths.isEmpty())
        startThumbnailRun();
}

void frmBrowserImageFileList::startThumbnailRun()
{
    m_thumbRunStart = m_thumbNext;
    m_thumbNext = std::min<int>(int(m_thumbPaths.size()), m_thumbRunStart + kThumbnailRun);
    m_source->start(m_thumbPaths.mid(m_thumbRunStart, m_thumbNext - m_thumbRunStart), QSize(118, 118));
}

void frmBrowserImageFileList::stopThumbnails()
{
    // Forgotten first: the maker's cancel reports it finished, which would start a next run.
    m_thumbPaths.clear();
    m_thumbIds.clear();
    m_thumbNext = 0;
    m_source->cancel();
}

void frmBrowserImageFileList::addThumbnail(int index, const QString& path, const ListedFile& file)
{
    const int at = m_thumbRunStart + index;
    if (!file.loaded || index < 0 || at >= static_cast<int>(m_thumbIds.size()))
        return;
    m_thumbs->insertThumbnail(m_thumbs->count(), file.image, files::FileNameOfPath(path), path, file.encoded);
    m_thumbs->item(m_thumbs->count() - 1)->setData(kAlbumEntryRole, m_thumbIds[size_t(at)]);
    if (m_thumbs->count() == 1) {
        m_thumbs->selectOnly(0);
        ShowAlbumPreview(path);
    }
}

bool frmBrowserImageFileList::fillingThumbnails() const
{
    return m_source->isRunning() || m_thumbNext < m_thumbPaths.size();
}

} // namespace browser::album
