/*
 * Turns INI text into an ordered list of sections and entries, and back, with hash indexes from
 * names to vector positions kept beside it. A lookup normalizes the name, finds its position in
 * the index and then goes to the vector. Appending extends vector and index together, while
 * removing shifts positions and so rebuilds the indexes. Comment lines and lines that could not be
 * parsed are not held, so they are gone from serialized text.
 */
#include "platform/settings/IniText.h"

#include <QStringTokenizer>

namespace platform::ini {

namespace {

// Names need more escaping than values: a value runs to the end of its line, so an equals sign or
// semicolon inside it cannot be mistaken for layout.
enum class Field
{
    Name,
    Value
};

// The layout around names and values. The writer escapes each of these wherever it could
// be taken for layout, so nothing else may be trimmed: a value that starts or ends with a
// no-break space, a form feed or a line separator reads back as it was written.
bool isLayoutBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

QStringView trimBlanks(QStringView text)
{
    // Works inwards from both ends; for a line of blanks alone begin meets end and the result is
    // empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isLayoutBlank(text.at(begin)))
        ++begin;
    while (end > begin && isLayoutBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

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
        // Only the outermost blanks need escaping, because trimming stops at the first character
        // that is not a blank. Two blanks followed by a become \s, a plain blank and a; a text of
        // one single blank becomes \s.
        const bool atEdge = i == 0 || i == text.size() - 1;
        if (c == QLatin1Char(' ') && atEdge) {
            out += QLatin1String("\\s");
        } else if (field == Field::Name && QStringLiteral("=[];#").contains(c)) {
            // The backslash hides the character from findUnescaped and, at the start of a line,
            // from the comment and header checks: the key a=b is written a\=b.
            out += QLatin1Char('\\');
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

QChar unescaped(QChar code)
{
    switch (code.unicode()) {
    case 'n':
        return QLatin1Char('\n');
    case 'r':
        return QLatin1Char('\r');
    case 't':
        return QLatin1Char('\t');
    case 's':
        return QLatin1Char(' ');
    case '0':
        return QChar(0);
    // Any other character stands for itself, which covers the escaped backslash and the
    // delimiters; an unknown escape such as \q reads as q.
    default:
        return code;
    }
}

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c == QLatin1Char('\\') && i + 1 < text.size())
            out += unescaped(text.at(++i));
        else
            out += c;
    }
    return out;
}

// Index of the first unescaped `wanted` at or after `from`, or -1.
qsizetype findUnescaped(QStringView line, QChar wanted, qsizetype from)
{
    for (qsizetype i = from; i < line.size(); ++i) {
        // Steps over the escaped character as well, so pairs are counted properly: in a\=b=c the
        // sign found is at index 4, while in a\\=b the two backslashes form one pair and the sign
        // after them is found.
        if (line.at(i) == QLatin1Char('\\'))
            ++i;
        else if (line.at(i) == wanted)
            return i;
    }
    return -1;
}

bool isComment(QStringView line)
{
    // Only the start of a line is looked at; a semicolon or hash further on belongs to the name or
    // value.
    return line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

} // namespace

Document::Document(Qt::CaseSensitivity names)
    : m_case(names)
{
}

Document Document::parse(const QString& text, Qt::CaseSensitivity names)
{
    Document document(names);
    // A value no real position can have. Entries met while it is current, such as those ahead of
    // the first header, are dropped.
    constexpr std::size_t kNoSection = SIZE_MAX;
    std::size_t current = kNoSection;
    for (const QStringView rawLine : QStringTokenizer(text, QLatin1Char('\n'))) {
        const QStringView line = trimBlanks(rawLine);
        if (line.isEmpty() || isComment(line))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The search starts behind the opening bracket, and text after the closing one is
            // ignored. For [ab] end is 3, so two characters from index 1 make the name; blanks
            // inside the brackets are part of it.
            const qsizetype end = findUnescaped(line, QLatin1Char(']'), 1);
            current = kNoSection; // a broken header: skip its entries rather than misfile them
            if (end < 0)
                continue;
            const QString name = unescape(line.sliced(1, end - 1));
            const auto known = document.m_sectionAt.constFind(document.indexName(name));
            current = known != document.m_sectionAt.cend() ? *known : document.appendSection(name);
            continue;
        }
        const qsizetype eq = findUnescaped(line, QLatin1Char('='), 0);
        // Skips lines without an equals sign (-1) and lines with nothing before it (0).
        if (current == kNoSection || eq <= 0)
            continue;
        // Trimming has to come before unescaping: the other way round, a blank written as \s would
        // turn into a real one and be trimmed away.
        const QString key = unescape(trimBlanks(line.first(eq)));
        if (!document.m_keyAt[current].contains(document.indexName(key)))
            document.appendEntry(current, key, unescape(trimBlanks(line.sliced(eq + 1))));
    }
    return document;
}

QString Document::serialize() const
{
    QString out;
    for (const Section& section : m_sections) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        // A section without entries still gets its header, so one made by addSection() is there
        // again after parsing.
        out += QLatin1Char('[') + escape(section.name, Field::Name) + QLatin1String("]\n");
        for (const Entry& e : section.entries)
            out += escape(e.key, Field::Name) + QLatin1Char('=') + escape(e.value, Field::Value) + QLatin1Char('\n');
    }
    return out;
}

// The pointer leads into the section vector, so adding or removing sections can leave it dangling;
// nullptr when the name is unknown.
const Section* Document::section(const QString& name) const
{
    const auto at = m_sectionAt.constFind(indexName(name));
    return at == m_sectionAt.cend() ? nullptr : &m_sections[*at];
}

const Entry* Document::entry(const QString& section, const QString& key) const
{
    const auto sectionAt = m_sectionAt.constFind(indexName(section));
    if (sectionAt == m_sectionAt.cend())
        return nullptr;
    const QHash<QString, std::size_t>& keys = m_keyAt[*sectionAt];
    const auto keyAt = keys.constFind(indexName(key));
    return keyAt == keys.cend() ? nullptr : &m_sections[*sectionAt].entries[*keyAt];
}

bool Document::addSection(const QString& name)
{
    if (m_sectionAt.contains(indexName(name)))
        return false;
    appendSection(name);
    return true;
}

void Document::setValue(const QString& section, const QString& key, const QString& value)
{
    const auto known = m_sectionAt.constFind(indexName(section));
    // The position is taken as a number, since appendSection can move the vectors and rehash the
    // index.
    const std::size_t at = known != m_sectionAt.cend() ? *known : appendSection(section);
    const auto keyAt = m_keyAt[at].constFind(indexName(key));
    // Replacing a value keeps the entry's place and the spelling its key was first given, even
    // where letter case is ignored.
    if (keyAt != m_keyAt[at].cend())
        m_sections[at].entries[*keyAt].value = value;
    else
        appendEntry(at, key, value);
}

bool Document::removeKey(const QString& section, const QString& key)
{
    const auto at = m_sectionAt.constFind(indexName(section));
    if (at == m_sectionAt.cend() || !m_keyAt[*at].contains(indexName(key)))
        return false;
    std::vector<Entry>& entries = m_sections[*at].entries;
    // Later entries move down by one: taking out entry 1 of three makes entry 2 the new entry 1,
    // which the index does not know until it is rebuilt.
    entries.erase(entries.begin() + std::ptrdiff_t(m_keyAt[*at].value(indexName(key))));
    if (entries.empty())
        m_sections.erase(m_sections.begin() + std::ptrdiff_t(*at));
    // Must come last, since the iterator used above points into the index that is cleared here.
    rebuildIndex();
    return true;
}

bool Document::removeSections(const std::function<bool(const Section&)>& pick)
{
    if (std::erase_if(m_sections, pick) == 0)
        return false;
    rebuildIndex();
    return true;
}

// Every key put into or sought in an index goes through here, or lookups would miss. The sections
// and entries themselves keep the original spelling.
QString Document::indexName(const QString& name) const
{
    return m_case == Qt::CaseSensitive ? name : name.toCaseFolded();
}

// The caller has checked that the name is absent. The size before the push is the new section's
// position, and m_keyAt grows in step so that both vectors share positions.
std::size_t Document::appendSection(const QString& name)
{
    m_sectionAt.insert(indexName(name), m_sections.size());
    m_sections.push_back(Section{name, {}});
    m_keyAt.emplace_back();
    return m_sections.size() - 1;
}

void Document::appendEntry(std::size_t section, const QString& key, const QString& value)
{
    m_keyAt[section].insert(indexName(key), m_sections[section].entries.size());
    m_sections[section].entries.push_back(Entry{key, value});
}

void Document::rebuildIndex()
{
    m_sectionAt.clear();
    // Resizes to the current number of sections and empties each key index in one go.
    m_keyAt.assign(m_sections.size(), {});
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        m_sectionAt.insert(indexName(m_sections[s].name), s);
        for (std::size_t e = 0; e < m_sections[s].entries.size(); ++e)
            m_keyAt[s].insert(indexName(m_sections[s].entries[e].key), e);
    }
}

} // namespace platform::ini
