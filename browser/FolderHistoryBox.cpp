#include "browser/FolderHistoryBox.h"

#include <QKeyEvent>

namespace browser {

FolderHistoryBox::FolderHistoryBox(QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("cboDirPath"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int index) { emit folderRequested(itemText(index)); });
}

// Enter is taken here, before the combo box turns it into a pick of a matching entry.
void FolderHistoryBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit folderRequested(currentText());
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace browser
