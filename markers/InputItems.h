#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace markers {

/// Reads a marker list file's text item by item, as its writer's reader always has: an
/// item ends at a comma or at the end of its line (CR LF, CR or LF), a quoted item is the
/// text between its quotes (commas and nothing else inside belong to it; anything after
/// the closing quote up to the next comma or line end is skipped), blanks before an item
/// are skipped and after an unquoted one dropped, and an empty line is an empty item.
class InputItems
{
public:
    explicit InputItems(QStringView text);

    /// The next item, a view into the text it was given (valid while that lives); nothing
    /// at the end of the text or inside a quote the text never closes.
    std::optional<QStringView> next();
    /// True when only blanks and line ends are left.
    bool atEnd() const;

private:
    void skipBlanks();
    void skipDelimiter();

    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace markers
