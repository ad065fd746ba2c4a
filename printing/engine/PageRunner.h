#pragma once

#include <QImage>
#include <QStringList>
#include <functional>
#include <optional>

#include "printing/engine/PrintJobArgs.h"
#include "printing/engine/PrintTarget.h"
#include "printing/layout/CellPlacement.h"
#include "printing/layout/PrintError.h"

namespace printing {

/// What the page loop asks of the job around it.
struct PageHooks
{
    /// Asked before each item, after each page end and before the document ends; false
    /// ends the loop quietly (its window is gone, or the user stopped the run).
    std::function<bool()> proceed = [] { return true; };
    /// A page is complete and shows (a preview's caption reads page n of m).
    std::function<void(int page, int pageCount)> pageShown = [](int, int) {};
    /// Items handled so far.
    std::function<void(int items)> progress = [](int) {};
};

/// One item of the list as the loop hands it out: where it lands, and what of its file
/// is wanted.
struct PageItem
{
    int index = 0;
    CellPlacement cell;
    bool pageBegins = false; ///< the page before it has ended: a new sheet comes first
    QString path;
    bool printed = false; ///< a photo: settings and album files leave their cell empty
    bool withPicture = false;
};

/// What an item's file gave: its two caption lines and its picture, decoded at the size
/// it is drawn. Reading it touches only the file, so it may run off the window's thread.
struct PageItemFiles
{
    QString caption1;
    QString caption2;
    std::optional<PictureRect> picture;
    QImage image;
    /// The photo did not load: raised when the item is drawn, after its captions.
    std::optional<PrintError> error;
};

/// Reads an item's captions and picture for the values of the job.
PageItemFiles ReadPageItemFiles(const PageItem& item, const PrintValues& values);

/// The page loop of a sized job over its paths, one item at a time: the caller takes the next item, has
/// its files read (ReadPageItemFiles, anywhere), and hands them back to be drawn; then
/// the closing block. A preview's job takes the steps from the window's event loop; a
/// printer's document takes them all on a job's thread (DrawDocument). Draws captions and
/// pictures cell by cell, the page-end block (page number, footers, headers) of every
/// page, and the closing block. Raises PrintError for a photo that does not load and for
/// layout overflow.
class PageRunner
{
public:
    PageRunner(PrintTarget& target, PrintValues& values, const PageLayout& layout, QStringList paths, PageHooks hooks);

    /// The next item, the page before it ended first when it starts a new one; nothing
    /// when the list is done or the loop was stopped (see stopped()).
    std::optional<PageItem> next();
    /// Draws the item from its files: a new sheet first when it begins a page (unless
    /// the loop is stopped there), then its captions and picture. False when stopped.
    bool draw(const PageItem& item, const PageItemFiles& files);
    /// The closing block: the last page's end and the end of the document. False when
    /// stopped before the document ended.
    bool finish();
    /// The loop was ended by its hooks before its end.
    bool stopped() const { return m_stopped; }

    static TargetFont pageNumberFont();
    TargetFont headerFont() const;
    TargetFont captionFont() const;

private:
    bool proceed();
    void pageEnd(int pageNumber);
    void centred(const QString& text, double y, bool show);
    void captions(const CellPlacement& cell, const PageItemFiles& files);

    PrintTarget& m_target;
    PrintValues& m_values;
    PageLayout m_layout;
    TargetMetrics m_metrics;
    QStringList m_paths;
    PageHooks m_hooks;
    int m_next = 0;
    int m_lastPage = 0;
    bool m_stopped = false;
};

} // namespace printing
