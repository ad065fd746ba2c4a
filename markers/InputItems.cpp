#include "markers/InputItems.h"

namespace markers {

namespace {

// Text already read is let go between items once this much of it, and at least half the
// text held, has gathered: each character is moved a bounded number of times.
constexpr qsizetype kReadTextKept = 64 * 1024;

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

InputItems::InputItems(TextPieces pieces)
    : m_pieces(std::move(pieces))
{
}

// True when the text has a character at `at`, asking for more pieces as needed. Positions
// stay where they are: text is only let go between items.
bool InputItems::has(qsizetype at)
{
    while (at >= m_text.size()) {
        const QString piece = m_ended ? QString() : m_pieces();
        if (piece.isEmpty()) {
            m_ended = true;
            return false;
        }
        m_text += piece;
    }
    return true;
}

qsizetype InputItems::find(QChar c, qsizetype from)
{
    while (has(from)) {
        const qsizetype found = m_text.indexOf(c, from);
        if (found >= 0)
            return found;
        from = m_text.size();
    }
    return -1;
}

bool InputItems::atEnd()
{
    for (qsizetype i = m_pos; has(i); ++i) {
        if (!isBlank(m_text[i]) && !isLineEnd(m_text[i]))
            return false;
    }
    return true;
}

void InputItems::skipBlanks()
{
    while (has(m_pos) && isBlank(m_text[m_pos]))
        ++m_pos;
}

void InputItems::skipToDelimiter()
{
    while (has(m_pos) && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos]))
        ++m_pos;
}

// Steps over the comma or line end that closes an item: CR LF counts as one line end.
void InputItems::skipDelimiter()
{
    if (!has(m_pos))
        return;
    const QChar c = m_text[m_pos++];
    if (c == QLatin1Char('\r') && has(m_pos) && m_text[m_pos] == QLatin1Char('\n'))
        ++m_pos;
}

std::optional<QString> InputItems::next()
{
    if (m_pos >= kReadTextKept && m_pos * 2 >= m_text.size()) {
        m_text.remove(0, m_pos);
        m_pos = 0;
    }
    skipBlanks();
    if (!has(m_pos))
        return std::nullopt;
    if (m_text[m_pos] == QLatin1Char('"')) {
        const qsizetype close = find(QLatin1Char('"'), m_pos + 1);
        if (close < 0)
            return std::nullopt;
        QString item = m_text.mid(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
        skipToDelimiter();
        skipDelimiter();
        return item;
    }
    const qsizetype start = m_pos;
    skipToDelimiter();
    QStringView item = QStringView(m_text).mid(start, m_pos - start);
    while (!item.isEmpty() && isBlank(item.back()))
        item.chop(1);
    QString text = item.toString();
    skipDelimiter();
    return text;
}

} // namespace markers
