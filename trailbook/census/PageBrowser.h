#pragma once

#include <QTextBrowser>
#include <QUrl>

#include "trailbook/census/PageImages.h"

namespace trailbook::census {

/// Shows a census page's HTML with the pictures fetched with it and nothing else. Every
/// other resource the page names (a local path, a file: address, another host's picture,
/// a style sheet) gets an empty stand-in: Qt's document falls back to reading a name from
/// the disk whenever a resource comes back empty, so none ever does.
class PageBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    void showPage(const QUrl& page, const QString& html, PageImages images);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QUrl m_page;
    PageImages m_images;
};

} // namespace trailbook::census
