/*
 * Converts keyword text between its stored form and the editor box, leaving file access to the
 * keyword text functions.
 */
#include "metadata/editor/TagEditor.h"

#include "metadata/keywords/KeywordText.h"
#include "metadata/keywords/KeywordTextFile.h"

namespace metadata {

QString LoadEditorText(const QString& path)
{
    QString text = ReadKeywordText(path);
    return NormalizeKeywordText(text);
}

QString EditedTextFromBox(const QString& plainText)
{
    QString text;
    text.reserve(plainText.size() + plainText.count(QLatin1Char('\n')));
    for (qsizetype i = 0; i < plainText.size(); ++i) {
        const QChar c = plainText.at(i);
        // Checking the previous character keeps an existing CR LF from gaining a second CR:
        // "a\nb\r\nc" becomes "a\r\nb\r\nc".
        if (c == QLatin1Char('\n') && (i == 0 || plainText.at(i - 1) != QLatin1Char('\r')))
            text += QLatin1Char('\r');
        text += c;
    }
    return text;
}

bool SaveEditorText(const QString& path, const QString& text, QString* error)
{
    return WriteKeywordText(path, text, error);
}

} // namespace metadata
