#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace markers {

/// A marker list file's text a piece at a time: the next piece, or an empty text at its end.
using TextPieces = std::function<QString()>;

/// Reads a marker list file's text item by item, as its writer's reader always has: an
/// item ends at a comma or at the end of its line (CR LF, CR or LF), a quoted item is the
/// text between its quotes (commas and nothing else inside belong to it; anything after
/// the closing quote up to the next comma or line end is skipped), blanks before an item
/// are skipped and after an unquoted one dropped, and an empty line is an empty item. The
/// text is asked for a piece at a time as the items need it, and what has been read is let
/// go, so a long file is never held whole.
class InputItems
{
public:
    explicit InputItems(TextPieces pieces);

    /// The next item; nothing at the end of the text or inside a quote the text never closes.
    std::optional<QString> next();
    /// True when only blanks and line ends are left.
    bool atEnd();

private:
    bool has(qsizetype at);
    qsizetype find(QChar c, qsizetype from);
    void skipBlanks();
    void skipDelimiter();
    void skipToDelimiter();

    TextPieces m_pieces;
    bool m_ended = false;
    QString m_text; // the text from the start of the item being read, or a little before
    qsizetype m_pos = 0;
};

} // namespace markers
