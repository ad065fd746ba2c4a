#pragma once

#include <QByteArray>
#include <QString>

namespace trailbook::census {

/// What laying out one census reply may cost. The viewer's text document lays a page out on
/// the window's thread, and its cost grows with every level of tables nested in tables (a
/// few hundred bytes can hold it for minutes), with the count of tables and cells, and with
/// the length of the text; the service is plain HTTP, so anyone on the path can send such a
/// page. A reply past any bound is refused with a message and never reaches the document.
/// The bounds are ample for the service's pages (a few lines around the map) and keep the
/// largest page they let through to a small fraction of a second.
struct PageBounds
{
    qsizetype maxBytes = 64 * 1024; ///< the reply's body, HTML or text
    int maxTableDepth = 3;          ///< tables open inside each other
    int maxTables = 32;
    int maxCells = 512;
};

/// Why an HTML page is past the bounds, for the message; empty when it is within them.
/// Tables are counted by their tags, an unclosed one staying open: a page whose tags do not
/// match is judged as deep as they would make it.
QString HtmlPastBounds(const QByteArray& html, const PageBounds& bounds = {});

/// Why a plain text reply is past the bounds; empty when it is within them.
QString TextPastBounds(const QByteArray& text, const PageBounds& bounds = {});

} // namespace trailbook::census
