#pragma once

#include <QString>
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

/// Parses INI text leniently: lines that are not a section header, a comment or
/// key=value are skipped, so a hand-damaged file still yields what can be read.
/// Keys and values are unescaped; where a section or key repeats, the first wins.
std::vector<Section> parse(const QString& text);

/// Writes sections back in the form parse() reads, escaping what would not survive:
/// line breaks, backslashes, NULs, the characters that delimit names, and blanks at
/// either end of a value.
QString serialize(const std::vector<Section>& sections);

} // namespace platform::ini
