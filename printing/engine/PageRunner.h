#pragma once

#include <QPointer>
#include <functional>

#include "printing/engine/PrintJobArgs.h"
#include "printing/engine/PrintTarget.h"
#include "printing/layout/CellPlacement.h"
#include "printing/list/PrintList.h"

namespace printing {

/// What the page loop asks of the job around it.
struct PageHooks
{
    /// Lets pending window events run; false ends the loop quietly (its window is gone).
    std::function<bool()> yield = [] { return true; };
    /// A page is complete and shows (a preview's caption reads page n of m).
    std::function<void(int page, int pageCount)> pageShown = [](int, int) {};
    /// Items handled so far.
    std::function<void(int items)> progress = [](int) {};
};

/// The page loop of a sized job: captions and pictures cell by cell, the page-end block
/// (page number, footers, headers) of every page, and the closing block. Raises
/// PrintError for a photo that does not load and for layout overflow.
class PageRunner
{
public:
    PageRunner(PrintTarget& target, PrintValues& values, const PageLayout& layout, QPointer<PrintList> list,
               PageHooks hooks);

    /// False when the loop was ended by a closed window.
    bool run();

    static TargetFont pageNumberFont();
    TargetFont headerFont() const;
    TargetFont captionFont() const;

private:
    void pageEnd(int pageNumber);
    void centred(const QString& text, double y, bool show);
    void captions(const CellPlacement& cell, const QString& path);
    void drawPicture(const CellPlacement& cell, const QString& path);

    PrintTarget& m_target;
    PrintValues& m_values;
    PageLayout m_layout;
    TargetMetrics m_metrics;
    QPointer<PrintList> m_list;
    PageHooks m_hooks;
};

} // namespace printing
