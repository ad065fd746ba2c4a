#include "printing/engine/PageRunner.h"

#include "files/FileTypes.h"
#include "printing/engine/Captions.h"
#include "printing/engine/PrintedImage.h"

namespace printing {

namespace {

TargetFont fontOrDefault(const QString& name, float size, bool bold, bool italic)
{
    return {name.isEmpty() ? QStringLiteral("Times New Roman") : name, size == 0 ? 12.0 : double(size), bold, italic};
}

} // namespace

PageRunner::PageRunner(PrintTarget& target, PrintValues& values, const PageLayout& layout, QPointer<PrintList> list,
                       PageHooks hooks)
    : m_target(target)
    , m_values(values)
    , m_layout(layout)
    , m_metrics(target.metrics())
    , m_list(std::move(list))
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

bool PageRunner::run()
{
    int lastPage = 0;
    for (int i = 0; m_list && i < m_list->listCount(); ++i) {
        if (!m_hooks.yield())
            return false;
        if (!m_list)
            break;
        const CellPlacement cell = PlaceItem(m_layout, i, m_metrics);
        if (cell.page != lastPage) {
            lastPage = cell.page;
            pageEnd(cell.page);
            m_hooks.pageShown(cell.page, m_layout.pageCount);
            if (!m_hooks.yield())
                return false;
            m_target.newPage();
        }
        const QString path = m_list->item(i);
        if (!files::IsPrintSettingsFile(path) && !files::IsImageListFile(path)) {
            captions(cell, path);
            if (m_values.reserved14 == 0)
                m_values.reserved14 = 20;
            if (m_values.drawImages == 1)
                drawPicture(cell, path);
        }
        m_hooks.progress(i + 1);
    }
    pageEnd(m_layout.pageCount);
    m_hooks.pageShown(m_layout.pageCount, m_layout.pageCount);
    if (!m_hooks.yield())
        return false;
    m_target.endDoc();
    return true;
}

void PageRunner::centred(const QString& text, double y, bool show)
{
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
    m_target.setFont(headerFont());
    const PrintValues& v = m_values;
    const int footerLines = m_layout.rows == 1 ? 8 : 3;
    centred(v.footerText, height - footerLines * m_target.textHeight(v.footerText), v.showFooter);
    centred(v.copyrightText, height - 2 * m_target.textHeight(v.copyrightText), v.showCopyright);
    centred(v.headerText, m_metrics.scaleTop, v.showHeader);
    centred(v.header2Text, m_metrics.scaleTop + m_target.textHeight(v.header2Text), v.showHeader2);
}

void PageRunner::captions(const CellPlacement& cell, const QString& path)
{
    m_target.setFont(captionFont());
    const double cellWidth = m_layout.grid.cellWidth;
    const auto place = [&](const QString& text, double y) {
        // An empty line is still placed as a blank would be; nothing shows either way.
        const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
        m_target.print(cell.x0 + (cellWidth - m_target.textWidth(measured)) / 2, y, text);
    };
    const PrintValues& v = m_values;
    const QString first = CaptionText(v.captionKind, v.captionText, v.captionOn, path);
    place(first, cell.captionBase - m_target.textHeight(first));
    place(CaptionText(v.caption2Kind, v.caption2Text, v.caption2On, path), cell.captionBase);
}

void PageRunner::drawPicture(const CellPlacement& cell, const QString& path)
{
    const auto picture = FitPicture(cell, PictureAspect(path));
    if (!picture)
        return;
    const QImage decoded = DecodeForBox(path, QSize(picture->width, picture->height));
    m_target.paintPicture(decoded, QRectF(picture->x, picture->y, picture->width, picture->height));
}

} // namespace printing
