/*
 * Drops a paste that has no source or offers no formats before Qt's own handler sees it.
 */
#include "platform/ui/TextBoxes.h"

#include <QMimeData>

namespace platform {

PlainTextBox::PlainTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

void PlainTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || source->formats().isEmpty())
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace platform
