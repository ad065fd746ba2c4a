#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace platform::ini {

/// One key and its value inside a section, in file order.
struct Entry
{
    QString key;
    QString value;
};

/// One section of an INI text, in file order.
struct Section
{
    QString name;
    std::vector<Entry> entries;
};

/// An INI text held in file order, with an index of the section names and of the keys of
/// each section, so that loading a file and each lookup take time in proportion to the text
/// rather than to its square. Names compare exactly or without regard to letter case, as
/// the owner of the file chooses.
class Document
{
public:
    explicit Document(Qt::CaseSensitivity names = Qt::CaseSensitive);

    /// Parses INI text leniently: lines that are not a section header, a comment or
    /// key=value are skipped, so a hand-damaged file still yields what can be read.
    /// Keys and values are unescaped; where a section repeats its keys join the first,
    /// and where a key repeats the first wins. Only blanks, tabs and carriage returns
    /// around names and values are layout: every other character, white space included,
    /// belongs to the value.
    static Document parse(const QString& text, Qt::CaseSensitivity names = Qt::CaseSensitive);

    /// Writes the sections back in the form parse() reads, escaping what would not
    /// survive: line breaks, tabs, backslashes, NULs, the characters that delimit names,
    /// and blanks at either end of a name or value.
    QString serialize() const;

    const std::vector<Section>& sections() const { return m_sections; }
    const Section* section(const QString& name) const;
    const Entry* entry(const QString& section, const QString& key) const;

    /// Appends an empty section unless one of that name exists; true when it was added.
    bool addSection(const QString& name);
    /// Sets a key's value, appending the key (and its section) when absent.
    void setValue(const QString& section, const QString& key, const QString& value);
    /// Removes a key, and its section when that becomes empty; false when there was no such key.
    bool removeKey(const QString& section, const QString& key);
    /// Removes every section the predicate picks; true when any went.
    bool removeSections(const std::function<bool(const Section&)>& pick);

private:
    QString indexName(const QString& name) const;
    std::size_t appendSection(const QString& name);
    void appendEntry(std::size_t section, const QString& key, const QString& value);
    void rebuildIndex();

    Qt::CaseSensitivity m_case;
    std::vector<Section> m_sections;
    QHash<QString, std::size_t> m_sectionAt;
    std::vector<QHash<QString, std::size_t>> m_keyAt; // one per section, by position
};

} // namespace platform::ini
