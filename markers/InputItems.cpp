#include "markers/InputItems.h"

namespace markers {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

InputItems::InputItems(QStringView text)
    : m_text(text)
{
}

bool InputItems::atEnd() const
{
    for (qsizetype i = m_pos; i < m_text.size(); ++i) {
        if (!isBlank(m_text[i]) && !isLineEnd(m_text[i]))
            return false;
    }
    return true;
}

void InputItems::skipBlanks()
{
    while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
        ++m_pos;
}

// Steps over the comma or line end that closes an item: CR LF counts as one line end.
void InputItems::skipDelimiter()
{
    if (m_pos >= m_text.size())
        return;
    const QChar c = m_text[m_pos++];
    if (c == QLatin1Char('\r') && m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
        ++m_pos;
}

std::optional<QStringView> InputItems::next()
{
    skipBlanks();
    if (m_pos >= m_text.size())
        return std::nullopt;
    if (m_text[m_pos] == QLatin1Char('"')) {
        const qsizetype close = m_text.indexOf(QLatin1Char('"'), m_pos + 1);
        if (close < 0)
            return std::nullopt;
        const QStringView item = m_text.mid(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
        while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        skipDelimiter();
        return item;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    QStringView item = m_text.mid(start, m_pos - start);
    while (!item.isEmpty() && isBlank(item.back()))
        item.chop(1);
    skipDelimiter();
    return item;
}

} // namespace markers
