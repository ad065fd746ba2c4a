#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>
#include <mutex>

#include "platform/html/HtmlReader.h"
#include "platform/html/Logging.h"

namespace platform::html {

namespace {

QString fromXml(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

HtmlAttributes attributesOf(xmlNode* element)
{
    HtmlAttributes attributes;
    for (xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        xmlChar* value = xmlNodeListGetString(element->doc, attribute->children, 1);
        attributes.append({fromXml(attribute->name).toLower(), fromXml(value)});
        xmlFree(value);
    }
    return attributes;
}

bool isText(const xmlNode* node)
{
    return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

// What one node says on the way in: an element opens, text is given; the rest is silent.
bool enter(xmlNode* node, HtmlVisitor& visitor)
{
    if (node->type == XML_ELEMENT_NODE)
        return visitor.open(fromXml(node->name).toLower(), attributesOf(node));
    if (isText(node))
        return visitor.text(fromXml(node->content));
    return true;
}

bool leave(const xmlNode* node, HtmlVisitor& visitor)
{
    return node->type != XML_ELEMENT_NODE || visitor.close(fromXml(node->name).toLower());
}

// Walks the tree without recursion: a page may nest elements as deep as the parser allows.
bool walk(xmlDoc* document, HtmlVisitor& visitor)
{
    xmlNode* node = document->children;
    while (node) {
        if (!enter(node, visitor))
            return false;
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        // Close this node and every ancestor whose last child it is, then go on beside.
        while (node) {
            if (!leave(node, visitor))
                return false;
            if (node->next) {
                node = node->next;
                break;
            }
            node = node->parent == reinterpret_cast<xmlNode*>(document) ? nullptr : node->parent;
        }
    }
    return true;
}

class LibxmlHtmlReader : public HtmlReader
{
public:
    bool read(const QByteArray& html, HtmlVisitor& visitor) override
    {
        static std::once_flag once;
        std::call_once(once, [] { xmlInitParser(); });
        // Made valid UTF-8 first, so the parser never guesses another encoding for the rest.
        const QByteArray utf8 = QString::fromUtf8(html).toUtf8();
        constexpr int kOptions = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER;
        const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
            htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", kOptions), &xmlFreeDoc);
        if (!document) {
            qCDebug(lcHtml) << "a page of" << html.size() << "bytes could not be read as HTML";
            return false;
        }
        return walk(document.get(), visitor);
    }
};

} // namespace

HtmlReader& htmlReader()
{
    static LibxmlHtmlReader reader;
    return reader;
}

} // namespace platform::html
