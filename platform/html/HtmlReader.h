#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace platform::html {

/// An element's attributes as the page gives them: names in lower case, values with their
/// character references decoded, in page order.
using HtmlAttributes = QList<QPair<QString, QString>>;

/// What a page holds, in document order, as a reader walks it. Each member answers whether
/// to go on: false ends the walk at once.
class HtmlVisitor
{
public:
    virtual ~HtmlVisitor() = default;
    /// An element opens (its name in lower case); its content and its close follow.
    virtual bool open(const QString& name, const HtmlAttributes& attributes) = 0;
    /// A run of text inside the element open last, references decoded.
    virtual bool text(const QString& text) = 0;
    /// The element open last closes: every open is closed, whatever the page's tags did.
    virtual bool close(const QString& name) = 0;
};

/// Reads HTML as browsers do: unmatched, missing and misplaced tags are mended into a tree of
/// elements, comments and declarations are left out, and nothing the page names is ever
/// fetched or read.
class HtmlReader
{
public:
    virtual ~HtmlReader() = default;
    /// Reads a page (UTF-8; a byte that is not UTF-8 reads as U+FFFD) and walks what it
    /// holds. False when the page could not be read, or the visitor ended the walk.
    virtual bool read(const QByteArray& html, HtmlVisitor& visitor) = 0;
};

/// The suite's reader (libxml2's HTML parser); safe to use from any thread.
HtmlReader& htmlReader();

} // namespace platform::html
