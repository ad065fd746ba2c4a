#pragma once

#include <QByteArray>
#include <QString>

namespace trailbook::census {

/// What laying out one census reply may cost. The viewer's text document lays a page out on
/// the window's thread, and its cost grows with every level of tables nested in tables (a
/// few hundred bytes can hold it for minutes), with the count of tables, cells and other
/// elements, with how deep they nest, with a cell's spans and with the length of the text;
/// the service is plain HTTP, so anyone on the path can send such a page. The viewer only
/// ever lays out the subset of a page census/PageSubset.h writes within these bounds; a
/// reply past any of them is refused with a message and never reaches the document. The
/// bounds are ample for the service's pages (a few lines around the map) and keep the
/// largest page they let through to a small fraction of a second.
struct PageBounds
{
    qsizetype maxBytes = 64 * 1024; ///< the reply's body, HTML or text
    int maxTableDepth = 3;          ///< tables open inside each other
    int maxTables = 32;
    int maxCells = 128;
    int maxDepth = 32;                 ///< elements open inside each other, as the page's tree has them
    int maxElements = 2048;            ///< elements kept for the document
    int maxTextPerElement = 16 * 1024; ///< characters directly inside one kept element
    int maxColumnSpan = 4;             ///< a cell's colspan is clamped to this
    int maxRowSpan = 2;                ///< and its rowspan to this: spans in nested tables cost the most
    int maxPictureSide = 1024;         ///< a picture's width and height are clamped to this
};

/// Why a reply is too long to be shown; empty when it is within the bounds.
QString TextPastBounds(const QByteArray& text, const PageBounds& bounds = {});

} // namespace trailbook::census
