#include "trailbook/census/PageBrowser.h"

#include <QTextDocument>

namespace trailbook::census {

namespace {

// Not null: for a null picture Qt's image handler opens the name as a file itself.
QImage nothingToShow()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

void PageBrowser::showPage(const QUrl& page, const QString& html, PageImages images)
{
    m_page = page;
    m_images = std::move(images);
    setHtml(html);
}

QVariant PageBrowser::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource) {
        static const QImage empty = nothingToShow();
        return m_images.value(PageImageAddress(m_page, name), empty);
    }
    return QString(); // an empty style sheet or page: valid, so nothing is read in its place
}

} // namespace trailbook::census
