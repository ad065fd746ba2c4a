#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "trailbook/census/PageBounds.h"
#include "trailbook/census/PageImages.h"

namespace trailbook::census {

/// A picture a census page shows, as the page names and sizes it.
struct PagePicture
{
    QString source;     ///< the src, references decoded
    QString alt;        ///< the alt text, for its placeholder
    QString attributes; ///< its clamped width and height, written out
};

/// A census page cut down to what the viewer shows: text, headings, paragraphs, line breaks,
/// lists, links (their href), the page's pictures and tables nested no deeper than the
/// bounds allow, each tag closed; no style, class or any other attribute, no script, no
/// style sheet. Everything else the page holds gives up its tags and keeps its text,
/// except what is never shown (the head, scripts, styles, frames, forms' lists). The page
/// is held written out, with the pictures apart: they are written once it is known which
/// were fetched.
struct SafePage
{
    QStringList pieces; ///< the written page around the pictures: pieces[i] comes before pictures[i]
    QList<PagePicture> pictures;

    /// Every picture's source, in page order.
    QStringList pictureNames() const;
};

/// What stands in a picture's place when it was not fetched, "[picture not shown: alt]".
QString PicturePlaceholder(const PagePicture& picture);

/// Reads an HTML reply (with the platform's HTML reader, as browsers read it) into the
/// subset. A page past the bounds gives the reason in refused and an empty page.
SafePage ReadSafePage(const QByteArray& html, const PageBounds& bounds, QString* refused);

/// The subset written out for the viewer's document: each picture fetched (in images, by
/// its address on the page at address) as an <img>, every other one as its placeholder.
QString WriteSafePage(const SafePage& page, const QUrl& address, const PageImages& images);

} // namespace trailbook::census
