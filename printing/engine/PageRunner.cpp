/*
 * Runs a print job item by item over a shared target. The caller repeats next, ReadPageItemFiles
 * and draw, then calls finish. Page ends are drawn on the current sheet by next, while draw turns
 * to the new sheet, so an item must be drawn before the following one is requested. A refusal from
 * the proceed hook is remembered and stops every later step.
 */
#include "printing/engine/PageRunner.h"

#include "files/FileTypes.h"
#include "printing/engine/Captions.h"
#include "printing/engine/PrintedImage.h"

namespace printing {

namespace {

TargetFont fontOrDefault(const QString& name, float size, bool bold, bool italic)
{
    // Only an empty name or a size of exactly 0 is replaced; bold and italic pass through.
    return {name.isEmpty() ? QStringLiteral("Times New Roman") : name, size == 0 ? 12.0 : double(size), bold, italic};
}

} // namespace

// The target and values are held by reference and must outlive the runner. The metrics are read
// once here, so later changes to the target's scale are not seen.
PageRunner::PageRunner(PrintTarget& target, PrintValues& values, const PageLayout& layout, QStringList paths,
                       PageHooks hooks)
    : m_target(target)
    , m_values(values)
    , m_layout(layout)
    , m_metrics(target.metrics())
    , m_paths(std::move(paths))
    , m_hooks(std::move(hooks))
{
}

TargetFont PageRunner::pageNumberFont()
{
    return {QStringLiteral("Times New Roman"), 10, false, false};
}

TargetFont PageRunner::headerFont() const
{
    return fontOrDefault(m_values.headerFontName, m_values.headerFontSize, m_values.headerBold, m_values.headerItalic);
}

TargetFont PageRunner::captionFont() const
{
    return fontOrDefault(m_values.captionFontName, m_values.captionFontSize, m_values.captionBold,
                         m_values.captionItalic);
}

PageItemFiles ReadPageItemFiles(const PageItem& item, const PrintValues& values)
{
    PageItemFiles files;
    // An unprinted item returns empty captions and no picture, so its file is never opened here.
    if (!item.printed)
        return files;
    const PrintValues& v = values;
    files.caption1 = CaptionText(v.captionKind, v.captionText, v.captionOn, item.path);
    files.caption2 = CaptionText(v.caption2Kind, v.caption2Text, v.caption2On, item.path);
    if (!item.withPicture)
        return files;
    // A PrintError is stored rather than thrown, because this may run on another thread and the
    // captions already read must still be drawn. Other exceptions pass through.
    try {
        files.picture = FitPicture(item.cell, PictureAspect(item.path));
        if (files.picture)
            files.image = DecodeForBox(item.path, QSize(files.picture->width, files.picture->height));
    } catch (const PrintError& error) {
        files.error = error;
    }
    return files;
}

bool PageRunner::proceed()
{
    // Once stopped, the hook is not asked again, so a later true cannot restart the loop.
    if (!m_stopped && !m_hooks.proceed())
        m_stopped = true;
    return !m_stopped;
}

std::optional<PageItem> PageRunner::next()
{
    // The hook comes last in the test, so it is not asked when the list is already done.
    if (m_stopped || m_next >= m_paths.size() || !proceed())
        return std::nullopt;
    PageItem item;
    item.index = m_next++;
    item.cell = PlaceItem(m_layout, item.index, m_metrics);
    // m_lastPage starts at 0, so items with cell.page 0 begin no sheet. The first item with
    // cell.page 1 closes the sheet before it, which is then labelled "Page 1".
    if (item.cell.page != m_lastPage) {
        m_lastPage = item.cell.page;
        pageEnd(item.cell.page);
        m_hooks.pageShown(item.cell.page, m_layout.pageCount);
        item.pageBegins = true;
    }
    item.path = m_paths.at(item.index);
    item.printed = !files::IsPrintSettingsFile(item.path) && !files::IsImageListFile(item.path);
    item.withPicture = item.printed && m_values.drawImages == 1;
    return item;
}

bool PageRunner::draw(const PageItem& item, const PageItemFiles& files)
{
    // The finished page has shown while the item's file was read; the sheet turns only now.
    if (item.pageBegins) {
        // Asked again because the run may have been stopped while the file was read; returning
        // here leaves the finished page as the current one.
        if (!proceed())
            return false;
        m_target.newPage();
    }
    if (item.printed) {
        captions(item.cell, files);
        if (m_values.reserved14 == 0)
            m_values.reserved14 = 20;
        // This must precede the painting: a failed decode leaves picture set but image null. The
        // throw also skips the progress call.
        if (files.error)
            throw *files.error;
        if (files.picture)
            m_target.paintPicture(
                files.image, QRectF(files.picture->x, files.picture->y, files.picture->width, files.picture->height));
    }
    // Unprinted items count too, so progress reaches the full length of the list.
    m_hooks.progress(item.index + 1);
    return true;
}

bool PageRunner::finish()
{
    if (m_stopped)
        return false;
    // next ends a page only when a later one begins, so the last page is ended here. With an empty
    // list this block is still drawn.
    pageEnd(m_layout.pageCount);
    m_hooks.pageShown(m_layout.pageCount, m_layout.pageCount);
    if (!proceed())
        return false;
    m_target.endDoc();
    return true;
}

void PageRunner::centred(const QString& text, double y, bool show)
{
    // A hidden line is still sent, as an empty string at the same place. With a scale width of 600
    // and a text width of 100, x is 250; text wider than the page gets a negative x.
    m_target.print((m_metrics.scaleWidth - m_target.textWidth(text)) / 2, y, show ? text : QString());
}

void PageRunner::pageEnd(int pageNumber)
{
    const double height = m_metrics.scaleHeight;
    if (m_values.pageNumbers) {
        m_target.setFont(pageNumberFont());
        const QString line = QStringLiteral("Page %1 of %2").arg(pageNumber).arg(m_layout.pageCount);
        centred(line, height - m_target.textHeight(line), true);
    }
    // The font is set before the lines below are measured, since their positions depend on its
    // text height.
    m_target.setFont(headerFont());
    const PrintValues& v = m_values;
    const int footerLines = m_layout.rows == 1 ? 8 : 3;
    centred(v.footerText, height - footerLines * m_target.textHeight(v.footerText), v.showFooter);
    centred(v.copyrightText, height - 2 * m_target.textHeight(v.copyrightText), v.showCopyright);
    centred(v.headerText, m_metrics.scaleTop, v.showHeader);
    centred(v.header2Text, m_metrics.scaleTop + m_target.textHeight(v.header2Text), v.showHeader2);
}

void PageRunner::captions(const CellPlacement& cell, const PageItemFiles& files)
{
    m_target.setFont(captionFont());
    const double cellWidth = m_layout.grid.cellWidth;
    const auto place = [&](const QString& text, double y) {
        // An empty line is still placed as a blank would be; nothing shows either way.
        const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
        m_target.print(cell.x0 + (cellWidth - m_target.textWidth(measured)) / 2, y, text);
    };
    // The two lines meet at captionBase: the first ends there and the second starts there, so a
    // taller font moves only the first one's start.
    place(files.caption1, cell.captionBase - m_target.textHeight(files.caption1));
    place(files.caption2, cell.captionBase);
}

} // namespace printing
