#include "metadata/keywords/KeywordText.h"

namespace metadata {

namespace {

const QChar kBlank = QLatin1Char(' ');
const QChar kCR = QLatin1Char('\r');
const QChar kLF = QLatin1Char('\n');
const QLatin1String kCRLF("\r\n");

// Blanks are spaces only: tabs and line ends are part of the text.
QString trimBlanks(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin) == kBlank)
        ++begin;
    while (end > begin && s.at(end - 1) == kBlank)
        --end;
    return s.mid(begin, end - begin);
}

bool keywordsMatch(const QString& lineKeyword, const QString& wanted, bool exact)
{
    return exact ? lineKeyword == wanted : lineKeyword.toUpper() == wanted.toUpper();
}

// Where a keyword line stands in the whole text and what its value reads as.
struct KeywordLine
{
    qsizetype equalsPos = -1;  ///< position of the line's first "="
    qsizetype valueStart = -1; ///< first non-blank character after the "="
    QString value;             ///< the value as the lookup reads it
};

QString valueOf(const QString& afterEquals)
{
    QString value = trimBlanks(afterEquals);
    const qsizetype cr = value.indexOf(kCR);
    if (cr >= 0)
        value.truncate(cr);
    return trimBlanks(value);
}

KeywordLine findKeywordLine(const QString& keyword, const QString& text, bool exact)
{
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(kLF, lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        // Look for the "=" within this line only: a long text of lines without one must
        // not be scanned to its end once per line.
        const qsizetype eqInLine = QStringView(text).mid(lineStart, lineEnd - lineStart).indexOf(QLatin1Char('='));
        const qsizetype eq = eqInLine < 0 ? -1 : lineStart + eqInLine;
        if (eq >= 0) {
            const QString lineKeyword = trimBlanks(text.mid(lineStart, eq - lineStart));
            if (keywordsMatch(lineKeyword, keyword, exact)) {
                KeywordLine found;
                found.equalsPos = eq;
                found.value = valueOf(text.mid(eq + 1, lineEnd - eq - 1));
                found.valueStart = eq + 1;
                while (found.valueStart < lineEnd && text.at(found.valueStart) == kBlank)
                    ++found.valueStart;
                return found;
            }
        }
        lineStart = lineEnd + 1;
    }
    return {};
}

} // namespace

QString GetKeywordValue(const QString& keyword, const QString& text, bool exact)
{
    return findKeywordLine(keyword, text, exact).value;
}

QString SetKeywordValue(const QString& keyword, const QString& value, const QString& text)
{
    const KeywordLine line = findKeywordLine(keyword, text, false);
    if (line.equalsPos >= 0) {
        if (line.value.compare(value, Qt::CaseInsensitive) == 0)
            return text;
        // Only the old value itself is replaced (with the blanks before it); an empty
        // old value leaves everything after the "=" in place.
        const qsizetype replaceFrom = line.equalsPos + 1;
        const qsizetype replaceTo = line.value.isEmpty() ? replaceFrom : line.valueStart + line.value.size();
        return text.left(replaceFrom) + value + text.mid(replaceTo);
    }
    const QString newLine = keyword + QLatin1Char('=') + value + kCRLF;
    if (text.isEmpty())
        return newLine;
    if (text.endsWith(kLF))
        return text + newLine;
    return text + kCRLF + newLine;
}

QString NormalizeKeywordText(QString& text)
{
    while (!text.isEmpty() && text.back() == QChar(0))
        text.chop(1);
    QString normalized;
    normalized.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == kLF && (i == 0 || text.at(i - 1) != kCR))
            normalized += kCR;
        normalized += text.at(i);
    }
    if (!normalized.endsWith(kCRLF))
        normalized += kCRLF;
    text = normalized;
    return text;
}

} // namespace metadata
