// The detail view's listing: the folder scan (the search filter reads each photo) and the
// rows (each file's size, date and keyword columns), both read off the window's thread.
// Rows appear as they come; Esc stops the scan or the rows where it is noticed.
#include "browser/window/frmBrowserMain.h"

#include <QElapsedTimer>
#include <QProgressBar>

#include "browser/common/BrowserGlobals.h"
#include "browser/listing/FolderListing.h"
#include "browser/listing/MetadataBridge.h"
#include "browser/views/DetailView.h"
#include "platform/jobs/Job.h"

namespace browser {

namespace {

constexpr int kFirstRows = 40;     // about a screen of rows, shown at once
constexpr qint64 kRowBatchMs = 30; // later rows come in batches of this much reading

} // namespace

bool frmBrowserMain::browseDetails()
{
    const BrowserGlobals& g = globals();
    m_detail->clear();
    m_detail->beginRows();
    m_detail->setKeywordTitles(g.gsFileKeyword);
    StartFolderScan(false, [this](FolderScan scan) {
        if (!TakeFolderScan(scan, QStringLiteral("Browsing Directory Cancaled.")))
            return;
        const auto scanned = m_scanStop;
        if (scan.stopped) {
            // The search had read part of the folder: what it found is listed.
            notice(QStringLiteral("Browsing Directory Cancaled."));
            showProgress(false);
        }
        if (m_scanStop != scanned || !m_listingActive || m_closing) // another listing began during the notice
            return;
        if (scan.paths.isEmpty())
            endListing();
        else
            startDetailRows(scan.paths);
    });
    return true;
}

void frmBrowserMain::startDetailRows(const QStringList& paths)
{
    const BrowserGlobals& g = globals();
    m_proTile->setRange(0, paths.size() < 2 ? 1 : int(paths.size()) - 1);
    showProgress(true);
    const std::array<QString, 4> keywords = g.gsFileKeyword;
    // Without keyword columns there is nothing to read from the file itself.
    const bool anyKeyword
        = std::any_of(keywords.begin(), keywords.end(), [](const QString& k) { return !k.isEmpty(); });
    m_detailRows->start(
        [this, paths, keywords, anyKeyword, hook = m_rowReadHook](const platform::jobs::JobControl& control) {
            const std::function<QString(const QString&)> readKeywordText
                = anyKeyword ? std::function<QString(const QString&)>(FileKeywordText) : nullptr;
            QList<DetailRow> batch;
            int first = 0;
            QElapsedTimer reading;
            reading.start();
            for (int i = 0; i < paths.size() && !control.cancelled(); ++i) {
                if (hook)
                    hook(paths.at(i));
                batch.append(MakeDetailRow(paths.at(i), keywords, readKeywordText));
                const bool last = i + 1 == paths.size();
                if (last || i + 1 == kFirstRows || reading.elapsed() >= kRowBatchMs) {
                    control.deliver([this, first, rows = std::move(batch)] { addDetailRows(first, rows); });
                    batch = {};
                    first = i + 1;
                    reading.restart();
                }
            }
        },
        [this] { endListing(); });
}

// Esc is asked before each batch goes in, as it was asked before each row: the rows
// before it stay, the rest are never shown.
void frmBrowserMain::addDetailRows(int first, const QList<DetailRow>& rows)
{
    if (escapeTest()) {
        m_detailRows->cancel();
        notice(QStringLiteral("Browsing Directory Canceled."));
        if (m_listingActive && !m_closing)
            endListing();
        return;
    }
    setProgress(first + int(rows.size()) - 1);
    m_detail->appendRows(rows);
}

void frmBrowserMain::stopDetailRows()
{
    m_scan->cancel();
    m_detailRows->cancel();
    m_detail->endRows();
}

} // namespace browser
