/*
 * Reduces an HTML page to a small set of elements and attributes and writes it out as fresh
 * markup. The HTML reader drives a visitor with open, text and close calls; the visitor appends to
 * a running string and cuts it at each picture. The result is a list of text pieces with the
 * pictures between them, always one piece more than pictures when the read succeeds. Writing joins
 * them again, so one read serves both the version with placeholders and the later one with the
 * fetched pictures.
 */
#include "trailbook/census/PageSubset.h"

#include <QSet>
#include <algorithm>

#include "platform/html/HtmlReader.h"

namespace trailbook::census {

namespace {

using platform::html::HtmlAttributes;

// A name in neither this list nor the hidden one loses its tags but not its content. A tbody, for
// instance, vanishes, and its rows then count as standing directly in the table.
bool isKept(const QString& name)
{
    static const QSet<QString> names{"p",  "h1", "h2", "h3", "h4", "h5",  "h6",    "div", "br", "ul", "ol",
                                     "li", "dl", "dt", "dd", "a",  "img", "table", "tr",  "td", "th"};
    return names.contains(name);
}

// Elements whose content a reader never sees: left out whole, text and all.
bool isHidden(const QString& name)
{
    static const QSet<QString> names{"head",   "title",  "script",   "style",    "template", "iframe",
                                     "object", "embed",  "applet",   "noembed",  "noframes", "frameset",
                                     "frame",  "select", "textarea", "datalist", "svg",      "math"};
    return names.contains(name);
}

// Whether a kept element stands where the subset allows it: tables hold rows, rows hold cells
// and nothing else does, items stand in their lists, links do not hold links. An element out
// of place gives up its tags and keeps its content.
bool placedWell(const QString& name, const QString& parent, int openLinks)
{
    // The parent is the nearest kept element, not the nearest in the page's tree. A table directly
    // in a row is therefore out of place; nested tables have to sit in a cell.
    if (parent == QLatin1String("table"))
        return name == QLatin1String("tr");
    if (parent == QLatin1String("tr"))
        return name == QLatin1String("td") || name == QLatin1String("th");
    if (name == QLatin1String("tr") || name == QLatin1String("td") || name == QLatin1String("th"))
        return false;
    if (name == QLatin1String("li"))
        return parent == QLatin1String("ul") || parent == QLatin1String("ol");
    if (name == QLatin1String("dt") || name == QLatin1String("dd"))
        return parent == QLatin1String("dl");
    return name != QLatin1String("a") || openLinks == 0;
}

QString valueOf(const HtmlAttributes& attributes, const char* name)
{
    // The first attribute of that name wins; a missing one and an empty one look the same to the
    // caller.
    for (const auto& [key, value] : attributes)
        if (key == QLatin1String(name))
            return value;
    return {};
}

// A number attribute written within 1..most; left out when it is not a number of pixels.
QString clamped(const HtmlAttributes& attributes, const char* name, int most)
{
    const QString value = valueOf(attributes, name).trimmed();
    qsizetype digits = 0;
    // Nine digits at most, so toInt() cannot overflow; a longer number is cut to its first nine
    // and still ends at the upper bound.
    while (digits < value.size() && digits < 9 && value[digits].isDigit())
        ++digits;
    // With a bound of 1024, "100px" gives 100, "0" gives 1 and "5000" gives 1024, while "50%",
    // "-5" and "wide" give no attribute at all.
    if (digits == 0 || value.mid(digits).trimmed().startsWith(u'%'))
        return {};
    const int number = std::clamp(value.left(digits).toInt(), 1, most);
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name)).arg(number);
}

QString attributesOf(const QString& name, const HtmlAttributes& attributes, const PageBounds& bounds)
{
    // Only attributes named here are written, so styles and script handlers fall away. Escaping
    // the link's value keeps a quote in it from ending the attribute.
    if (name == QLatin1String("a")) {
        const QString href = valueOf(attributes, "href");
        return href.isEmpty() ? QString() : QStringLiteral(" href=\"%1\"").arg(href.toHtmlEscaped());
    }
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return clamped(attributes, "colspan", bounds.maxColumnSpan) + clamped(attributes, "rowspan", bounds.maxRowSpan);
    if (name == QLatin1String("img"))
        return clamped(attributes, "width", bounds.maxPictureSide)
            + clamped(attributes, "height", bounds.maxPictureSide);
    return {};
}

// Walks the page the reader mended and writes what the subset keeps, counting it against
// the bounds; the first bound passed ends the walk with its reason.
class SubsetWriter : public platform::html::HtmlVisitor
{
public:
    explicit SubsetWriter(const PageBounds& bounds)
        : m_bounds(bounds)
    {
    }

    bool open(const QString& name, const HtmlAttributes& attributes) override;
    bool text(const QString& text) override;
    bool close(const QString& name) override;

    SafePage finish()
    {
        // Adds the run after the last picture, even an empty one, which makes the pieces one more
        // than the pictures. The page is moved out, so this may be called only once.
        m_page.pieces << m_written;
        return std::move(m_page);
    }
    // Empty as long as no bound has been passed; ReadSafePage() decides by it.
    QString refused;

private:
    // One record for each element the reader has open, written or not, so that close() knows what
    // to undo.
    struct Open
    {
        QString name;
        bool kept = false;   // written, with its close to come
        bool hidden = false; // its content is left out
    };
    // Only elements whose end tag is still to come; the last one is the parent for placement and
    // for counting text.
    struct Kept
    {
        QString name;
        qsizetype text = 0; // characters directly inside
    };

    bool keep(const QString& name, const HtmlAttributes& attributes, Open& open);
    bool counted(const QString& name);
    bool addText(qsizetype length);
    bool refuse(const QString& why)
    {
        refused = why;
        return false;
    }

    // Held by reference: the bounds must outlive the writer.
    const PageBounds& m_bounds;
    SafePage m_page;
    QString m_written; // since the last picture
    QList<Open> m_open;
    // The unnamed entry at the bottom is never removed, so last() is valid outside all elements
    // too, and text there is counted as well.
    QList<Kept> m_kept{Kept{}}; // the page itself at the bottom
    // Counts the open elements that are hidden or lie inside a hidden one; text is written only at
    // zero.
    int m_hidden = 0;
    int m_links = 0;
    int m_tableDepth = 0;
    int m_elements = 0;
    int m_tables = 0;
    int m_cells = 0;
};

bool SubsetWriter::open(const QString& name, const HtmlAttributes& attributes)
{
    // Hidden and dropped elements count as well: with the default bound 32 may be open and the
    // next is refused.
    if (m_open.size() >= m_bounds.maxDepth)
        return refuse(QStringLiteral("it nests elements more than %1 deep").arg(m_bounds.maxDepth));
    Open open{name};
    // Everything below a hidden element is marked hidden too, so each close takes back exactly the
    // one its open added.
    if (m_hidden > 0 || isHidden(name)) {
        open.hidden = true;
        // keep() runs only for a well placed element, and its false means a bound was passed. An
        // element out of place is recorded without flags, so its close writes nothing.
        ++m_hidden;
    } else if (isKept(name) && placedWell(name, m_kept.last().name, m_links) && !keep(name, attributes, open)) {
        return false;
    }
    // Also done for br and img, so the reader has to send a close for them too.
    m_open.append(open);
    return true;
}

bool SubsetWriter::keep(const QString& name, const HtmlAttributes& attributes, Open& open)
{
    if (!counted(name))
        return false;
    const QString written = attributesOf(name, attributes, m_bounds);
    if (name == QLatin1String("img")) {
        const PagePicture picture{valueOf(attributes, "src").trimmed(), valueOf(attributes, "alt"), written};
        // A picture without a source leaves no trace on the page, though it has been counted as an
        // element.
        if (picture.source.isEmpty())
            return true;
        // Ends the current piece and starts an empty one: "a", a picture and "b" become the pieces
        // "a" and "b" with one picture between them.
        m_page.pieces << std::exchange(m_written, QString());
        m_page.pictures << picture;
        // The placeholder's length is charged to the enclosing element, so long alternative texts
        // cannot get round the text bound.
        return addText(PicturePlaceholder(picture).size());
    }
    m_written += '<' + name + written + '>';
    // Has no end tag, so it stays off the kept stack and cannot become a parent.
    if (name == QLatin1String("br"))
        return true;
    open.kept = true;
    m_kept.append(Kept{name});
    m_tableDepth += name == QLatin1String("table");
    m_links += name == QLatin1String("a");
    return true;
}

bool SubsetWriter::counted(const QString& name)
{
    if (++m_elements > m_bounds.maxElements)
        return refuse(QStringLiteral("it holds more than %1 elements").arg(m_bounds.maxElements));
    if (name == QLatin1String("table")) {
        // The depth counts only the tables around this one, as keep() raises it afterwards: with a
        // bound of 3 the fourth nested table is refused.
        if (m_tableDepth >= m_bounds.maxTableDepth)
            return refuse(QStringLiteral("it nests tables more than %1 deep").arg(m_bounds.maxTableDepth));
        if (++m_tables > m_bounds.maxTables)
            return refuse(QStringLiteral("it holds more than %1 tables").arg(m_bounds.maxTables));
    }
    // The counter stands last in the test, so only cells raise it.
    if ((name == QLatin1String("td") || name == QLatin1String("th")) && ++m_cells > m_bounds.maxCells)
        return refuse(QStringLiteral("its tables hold more than %1 cells").arg(m_bounds.maxCells));
    return true;
}

bool SubsetWriter::text(const QString& text)
{
    const QString& parent = m_kept.last().name;
    // Text between a table's rows or cells has no place in the document: left out.
    if (m_hidden > 0 || parent == QLatin1String("table") || parent == QLatin1String("tr"))
        return true;
    m_written += text.toHtmlEscaped();
    // Counts the characters as read, not as escaped: "&" is 1, though "&amp;" is written.
    return addText(text.size());
}

bool SubsetWriter::addText(qsizetype length)
{
    Kept& parent = m_kept.last();
    // Text inside a dropped element counts for the kept one around it; a kept child has a count of
    // its own.
    parent.text += length;
    if (parent.text > m_bounds.maxTextPerElement)
        return refuse(
            QStringLiteral("it holds more than %1 characters of text in one element").arg(m_bounds.maxTextPerElement));
    return true;
}

bool SubsetWriter::close(const QString&)
{
    // The name is ignored: the reader must close elements in the reverse order of opening, so the
    // top record is the one being closed.
    const Open open = m_open.takeLast();
    m_hidden -= open.hidden;
    if (open.kept) {
        m_written += "</" + open.name + '>';
        m_kept.removeLast();
        m_tableDepth -= open.name == QLatin1String("table");
        m_links -= open.name == QLatin1String("a");
    }
    return true;
}

} // namespace

QStringList SafePage::pictureNames() const
{
    // In page order and with repeats; FetchPageImages() drops the repeats.
    QStringList names;
    for (const PagePicture& picture : pictures)
        names << picture.source;
    return names;
}

QString PicturePlaceholder(const PagePicture& picture)
{
    // Folds line breaks and runs of blanks. The result is not escaped, which is left to
    // WriteSafePage().
    const QString alt = picture.alt.simplified();
    return alt.isEmpty() ? QStringLiteral("[picture not shown]") : QStringLiteral("[picture not shown: %1]").arg(alt);
}

SafePage ReadSafePage(const QByteArray& html, const PageBounds& bounds, QString* refused)
{
    SubsetWriter writer(bounds);
    platform::html::htmlReader().read(html, writer);
    // Written on success too, so an old reason in the caller's string is cleared.
    if (refused)
        *refused = writer.refused;
    // A refused page gives one empty piece and no pictures, never the part written before the
    // bound was passed.
    return writer.refused.isEmpty() ? writer.finish() : SafePage{{QString()}, {}};
}

QString WriteSafePage(const SafePage& page, const QUrl& address, const PageImages& images)
{
    QString written = page.pieces.value(0);
    for (qsizetype i = 0; i < page.pictures.size(); ++i) {
        const PagePicture& picture = page.pictures[i];
        // The address must be the one the pictures were fetched with, or no key matches and every
        // picture stays a placeholder. Both values are filled in by one arg() call, so a "%2"
        // inside a source is not taken for a place marker.
        if (images.contains(PageImageAddress(address, QUrl(picture.source))))
            written += QStringLiteral("<img src=\"%1\"%2>").arg(picture.source.toHtmlEscaped(), picture.attributes);
        else
            written += PicturePlaceholder(picture).toHtmlEscaped();
        written += page.pieces.value(i + 1);
    }
    return written;
}

} // namespace trailbook::census
