#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "bench/common/ProcessCounters.h"

namespace browser {
class frmBrowserMain;
}

namespace bench {

struct VisitResult
{
    int listed = 0;
    int perScreen = 0;          ///< cells one screen of the thumbnail view holds
    qint64 firstPaintedMs = -1; ///< the view painted with a full first screen
    qint64 lastMs = -1;         ///< the listing ended with the last thumbnail in
    IoCounters io;              ///< what the listing read
};

/// Lists folders as thumbnails through the main window's own listing and times what a
/// user sees: the first screen painted on the view, and the last thumbnail.
class ListingVisitor : public QObject
{
public:
    ListingVisitor(browser::frmBrowserMain& window, QString cacheHome);
    VisitResult visit(const QString& folder);
    /// Empties the desktop thumbnail cache of the listing (the next visit is a first one).
    void clearThumbnailCache();
    const QString& cacheHome() const { return m_cacheHome; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    browser::frmBrowserMain& m_window;
    QString m_cacheHome;
    QElapsedTimer m_clock;
    VisitResult m_current;
    bool m_visiting = false;
    int m_inserted = 0; ///< cells the running visit has given their picture
};

} // namespace bench
