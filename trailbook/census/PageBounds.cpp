#include "trailbook/census/PageBounds.h"

#include <QByteArrayView>
#include <algorithm>
#include <cctype>

namespace trailbook::census {

namespace {

bool isNameEnd(char c)
{
    return !(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_');
}

// The tag that opens at html[at] ("<"): its name in lower case and whether it closes.
struct Tag
{
    QByteArray name;
    bool closing = false;
};

Tag readTag(QByteArrayView html, qsizetype at)
{
    Tag tag;
    qsizetype i = at + 1;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype start = i;
    while (i < html.size() && !isNameEnd(html[i]) && i - start < 8)
        ++i;
    tag.name = html.sliced(start, i - start).toByteArray().toLower();
    if (i < html.size() && !isNameEnd(html[i]))
        tag.name.clear(); // a longer name than any counted here
    return tag;
}

} // namespace

QString HtmlPastBounds(const QByteArray& html, const PageBounds& bounds)
{
    if (const QString text = TextPastBounds(html, bounds); !text.isEmpty())
        return text;
    int depth = 0;
    int tables = 0;
    int cells = 0;
    for (qsizetype at = html.indexOf('<'); at >= 0; at = html.indexOf('<', at + 1)) {
        const Tag tag = readTag(html, at);
        if (tag.name == "table") {
            depth = tag.closing ? std::max(0, depth - 1) : depth + 1;
            tables += tag.closing ? 0 : 1;
        } else if ((tag.name == "td" || tag.name == "th") && !tag.closing) {
            ++cells;
        }
        if (depth > bounds.maxTableDepth)
            return QStringLiteral("it nests tables more than %1 deep").arg(bounds.maxTableDepth);
        if (tables > bounds.maxTables)
            return QStringLiteral("it holds more than %1 tables").arg(bounds.maxTables);
        if (cells > bounds.maxCells)
            return QStringLiteral("its tables hold more than %1 cells").arg(bounds.maxCells);
    }
    return {};
}

QString TextPastBounds(const QByteArray& text, const PageBounds& bounds)
{
    if (text.size() > bounds.maxBytes)
        return QStringLiteral("it is longer than %1 bytes").arg(bounds.maxBytes);
    return {};
}

} // namespace trailbook::census
