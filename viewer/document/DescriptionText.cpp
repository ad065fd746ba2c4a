/*
 * Carries a description to the text box and back. The order is setStored(), boxText(), then
 * setShown() with what the box returned; toWrite() compares against that.
 */
#include "viewer/document/DescriptionText.h"

#include "metadata/editor/TagEditor.h"
#include "metadata/keywords/KeywordText.h"

namespace viewer {

void DescriptionText::setStored(const QString& stored)
{
    m_stored = stored;
    // The text shown for the previous file must not be compared with the new one's box.
    m_shown.clear();
}

QString DescriptionText::boxText() const
{
    QString text = m_stored;
    metadata::NormalizeKeywordText(text);
    return text == QLatin1String("\r\n") ? QString() : text;
}

QString DescriptionText::toWrite(const QString& boxPlainText) const
{
    if (boxPlainText == m_shown)
        return m_stored;
    return metadata::EditedTextFromBox(boxPlainText);
}

} // namespace viewer
