#include "bench/browser/ListingVisit.h"

#include <QDir>
#include <QEvent>
#include <QEventLoop>

#include "browser/common/BrowserGlobals.h"
#include "browser/views/ThumbnailView.h"
#include "browser/window/frmBrowserMain.h"

namespace bench {

ListingVisitor::ListingVisitor(browser::frmBrowserMain& window, QString cacheHome)
    : m_window(window)
    , m_cacheHome(std::move(cacheHome))
{
    browser::ThumbnailView* view = m_window.thumbnailView();
    view->viewport()->installEventFilter(this);
    // Cells stand from the start of a listing; what counts is a cell with its picture.
    connect(view, &browser::ThumbnailView::pictureShown, this, [this] { ++m_inserted; });
}

void ListingVisitor::clearThumbnailCache()
{
    QDir(QDir(m_cacheHome).filePath(QStringLiteral("thumbnails"))).removeRecursively();
}

VisitResult ListingVisitor::visit(const QString& folder)
{
    browser::ThumbnailView* view = m_window.thumbnailView();
    const QSize grid = view->gridSize();
    m_current = {};
    m_current.perScreen = std::max(1, view->viewport()->width() / std::max(1, grid.width()))
        * std::max(1, view->viewport()->height() / std::max(1, grid.height()));
    browser::globals().gsPath = QDir(folder).absolutePath() + QLatin1Char('/');
    const IoCounters before = ReadIoCounters();
    m_visiting = true;
    m_inserted = 0;
    m_clock.start();
    QEventLoop untilEnded;
    const QMetaObject::Connection ended
        = connect(&m_window, &browser::frmBrowserMain::listingEnded, &untilEnded, &QEventLoop::quit);
    m_window.BrowseImages(1);
    if (m_window.listingRunning())
        untilEnded.exec();
    disconnect(ended);
    m_current.lastMs = m_clock.elapsed();
    m_visiting = false;
    m_current.io = ReadIoCounters() - before;
    m_current.listed = view->count();
    return m_current;
}

// The first paint of the view's viewport after this visit has put a screenful of cells
// into it is what the user sees first.
bool ListingVisitor::eventFilter(QObject* watched, QEvent* event)
{
    if (m_visiting && event->type() == QEvent::Paint && m_current.firstPaintedMs < 0) {
        if (m_inserted >= m_current.perScreen)
            m_current.firstPaintedMs = m_clock.elapsed();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bench
