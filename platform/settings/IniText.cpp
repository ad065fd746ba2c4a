#include "platform/settings/IniText.h"

#include <QStringList>

namespace platform::ini {

namespace {

enum class Field
{
    Name,
    Value
};

QString escape(const QString& text, Field field)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            continue;
        case '\n':
            out += QLatin1String("\\n");
            continue;
        case '\r':
            out += QLatin1String("\\r");
            continue;
        case '\t':
            out += QLatin1String("\\t");
            continue;
        case 0:
            out += QLatin1String("\\0");
            continue;
        default:
            break;
        }
        const bool atEdge = i == 0 || i == text.size() - 1;
        if (c == QLatin1Char(' ') && atEdge) {
            out += QLatin1String("\\s");
        } else if (field == Field::Name && QStringLiteral("=[];#").contains(c)) {
            out += QLatin1Char('\\');
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

QString unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(++i);
        switch (next.unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 's':
            out += QLatin1Char(' ');
            break;
        case '0':
            out += QChar(0);
            break;
        default:
            out += next;
            break;
        }
    }
    return out;
}

// Index of the first '=' that is not escaped, or -1.
qsizetype findUnescapedEquals(const QString& line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('\\'))
            ++i;
        else if (line.at(i) == QLatin1Char('='))
            return i;
    }
    return -1;
}

// Index of the closing ']' of a section header, skipping escaped characters, or -1.
qsizetype findSectionEnd(const QString& line)
{
    for (qsizetype i = 1; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('\\'))
            ++i;
        else if (line.at(i) == QLatin1Char(']'))
            return i;
    }
    return -1;
}

Section* findSection(std::vector<Section>& sections, const QString& name)
{
    for (Section& s : sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

bool hasKey(const Section& section, const QString& key)
{
    for (const Entry& e : section.entries)
        if (e.key == key)
            return true;
    return false;
}

} // namespace

std::vector<Section> parse(const QString& text)
{
    std::vector<Section> sections;
    Section* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype end = findSectionEnd(line);
            if (end < 0) {
                current = nullptr; // a broken header: skip its entries rather than misfile them
                continue;
            }
            const QString name = unescape(line.mid(1, end - 1));
            current = findSection(sections, name);
            if (!current) {
                sections.push_back(Section{name, {}});
                current = &sections.back();
            }
            continue;
        }
        const qsizetype eq = findUnescapedEquals(line);
        if (!current || eq <= 0)
            continue;
        const QString key = unescape(line.left(eq).trimmed());
        if (!hasKey(*current, key))
            current->entries.push_back(Entry{key, unescape(line.mid(eq + 1).trimmed())});
    }
    return sections;
}

QString serialize(const std::vector<Section>& sections)
{
    QString out;
    for (const Section& section : sections) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += QLatin1Char('[') + escape(section.name, Field::Name) + QLatin1String("]\n");
        for (const Entry& e : section.entries)
            out += escape(e.key, Field::Name) + QLatin1Char('=') + escape(e.value, Field::Value) + QLatin1Char('\n');
    }
    return out;
}

} // namespace platform::ini
